#pragma once
// On the level's camera: every physics step, whatever stands on the line from far behind the
// camera to the monster (at the height of its scale) turns half transparent, and whatever has
// left that line turns opaque again the same step. A renderer that stays on the line is not
// touched again; one destroyed while transparent is skipped.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/raycast.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/player/base_character.h"

namespace Game::Player {

class SeeThrough : public engine::Component {
 public:
  // The ray starts this many camera-to-monster distances behind the camera.
  static constexpr float RAY_BACK_DISTANCES = 10;
  static constexpr float TRANSPARENT_ALPHA = 0.5f;

  static void Fields(engine::FieldList<SeeThrough>&) {}

  static void MakeTransparent(engine::MeshRenderer& renderer);
  static void MakeOpaque(engine::MeshRenderer& renderer);

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Handle<BaseCharacter> _player;
  std::vector<engine::Handle<engine::MeshRenderer>> _lastRenderers;
  // This step's renderers and hits, kept so that a steady step allocates nothing.
  std::vector<engine::Handle<engine::MeshRenderer>> _renderers;
  std::vector<engine::RaycastHit> _hits;
};

}  // namespace Game::Player
