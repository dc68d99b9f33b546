#pragma once
// Draws a figure of rigid parts (a head, a body, swinging limbs) from one object: each part is a
// mesh at its own pose in the object's space, under a parent part, and posing a part is a store,
// not a transform of its own that tells the render system, the physics and its children that it
// moved. A crowd of figures thus costs one renderer and one transform a figure; the parts' matrices
// are made only when the figure is drawn and a part moved since.
//
// The parts are usually taken from objects built the ordinary way (TakeParts), which then stay
// inactive below the figure; Unfold hands the figure back to them, at the pose the parts have,
// when they must become objects of their own again (limbs that fall apart as rigid bodies).
//
// The world bounds come from a box in the object's space that the parts stay in however they are
// posed (SetLocalBounds), so that a running figure's bounds follow its object alone.

#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

class PartsRenderer : public Renderer {
 public:
  struct Part {
    int parent = -1;  // an earlier part, or -1: the renderer's object
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    MeshPtr mesh;      // none: a joint that only carries other parts
    int material = 0;  // the renderer's material slot it draws with
  };

  // Appends a part (its parent must come before it) and returns its index.
  int AddPart(const Part& part);
  // Takes `top` and every object below it, depth first from `top`, as parts: their local poses,
  // their meshes and the first material of each one's MeshRenderer (one slot per material). `top`
  // is below the renderer's object, and its local pose counts as its pose in the object's space
  // (what holds it there does not move it). The objects are remembered for Unfold and left as
  // they are: the builder makes them inactive. Replaces any parts before.
  void TakeParts(Transform& top);
  // Where `object` comes among the parts TakeParts would take from `top`; -1 when not below it.
  static int PartIndex(const Transform& top, const Transform& object);

  std::size_t PartCount() const { return parts_.size(); }
  const Part& GetPart(std::size_t index) const { return parts_.at(index); }
  // Out-of-range indices are ignored.
  void SetPartPosition(std::size_t index, const Vector3& position);
  void SetPartRotation(std::size_t index, const Quaternion& rotation);
  void SetPartScale(std::size_t index, const Vector3& scale);
  // The part's pose in the renderer's object's space.
  const Matrix4& PartMatrix(std::size_t index) const;

  // The box in the object's space that holds every pose of the parts. Until one is set, the box
  // around the parts at the pose of the last TakeParts or AddPart.
  void SetLocalBounds(const Bounds& bounds);
  const Bounds& LocalBounds() const { return localBounds_; }

  // Poses the objects TakeParts took as the parts are posed now, activates `top` (and what holds
  // it below the renderer's object) and disables the renderer: from now on the objects draw (and
  // fall) themselves. False, with nothing changed, when the parts were not taken from objects or
  // those objects are gone.
  bool Unfold();
  // The object TakeParts took the parts from (null when none, or gone).
  GameObject* Source() const { return source_.Get(); }

  Bounds WorldBounds() const override;

 protected:
  void Submit(RenderFrame& frame, CameraPass& pass, float distance) const override;

 private:
  void Posed();
  void UpdateMatrices() const;
  Bounds RestBounds() const;

  std::vector<Part> parts_;
  mutable std::vector<Matrix4> matrices_;
  mutable bool matricesValid_ = false;
  Bounds localBounds_;
  bool boundsSet_ = false;
  Handle<GameObject> source_;
};

}  // namespace engine
