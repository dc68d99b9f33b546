#include "game/city/attacks/laser_shot.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Game::Player::MonsterAttacks {

void LaserShot::Unlink() {
  if (_unlinked) return;
  engine::Transform& self = GetTransform();
  engine::Transform* parent = self.Parent();
  _parent = parent ? &parent->GetGameObject() : nullptr;
  _unlinked = true;
  self.SetParent(nullptr, true);
}

void LaserShot::Link() {
  if (!_unlinked) return;
  _unlinked = false;
  engine::GameObject* parent = _parent.Get();
  // The monster went while the beam was out: the laser has nowhere to go back to.
  if (!parent) return engine::Destroy(GetGameObject());
  engine::Transform& self = GetTransform();
  self.SetParent(&parent->GetTransform(), false);
  self.SetLocalPosition({0, 0, 0});
  self.SetLocalEulerAngles({0, LINKED_YAW, 0});
}

}  // namespace Game::Player::MonsterAttacks
