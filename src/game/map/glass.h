#pragma once
// The glass cover over a level that is not yet opened. Crashing it swaps the intact pane for its
// fragments, which fly apart, fade and are gone; a level that was opened before simply loses its
// glass.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Map {

// One piece of the glass: a physical body, asleep (inactive) until the glass crashes.
class GlassFragment : public engine::Component {
 public:
  static constexpr float FADE_DELAY_MIN = 2.0f;
  static constexpr float FADE_DELAY_MAX = 2.5f;
  static constexpr float FADE_DURATION = 1.0f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<GlassFragment>& f);

  // Wakes the fragment, throws it away from `center`, and after a moment (real time) fades every
  // material of it to nothing and destroys it.
  void Fly(const engine::Vector3& center, float force, float radius);

 private:
  engine::Handle<engine::MeshRenderer> _mesh;
};

class Glass : public engine::Component {
 public:
  static constexpr float EXPLOSION_FORCE = 500;
  static constexpr float EXPLOSION_RADIUS = 2;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<Glass>& f);

  void Crash();
  // Destroys the glass object.
  void Disable();

  bool IsCrashed() const { return _crashed; }

 private:
  engine::Handle<engine::GameObject> _fakeGlass;
  std::vector<engine::Handle<GlassFragment>> _glasses;
  engine::Handle<engine::ParticleSystem> _idleParticle;
  engine::Handle<engine::ParticleSystem> _crashParticle;
  bool _crashed = false;
};

}  // namespace Map
