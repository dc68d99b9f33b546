#include "game/city/attacks/laser_shot.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Game::Player::MonsterAttacks {

void LaserShot::Awake() {
  if (engine::Animator* laser = _laser.Get()) laser->SetEnabled(false);
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    _stopToken = model->OnNeedStopAttack.Subscribe([this] { Finish(); });
}

void LaserShot::Start() { _steps.After(GetTime(), START_DELAY, Step::Enable); }

void LaserShot::Update() {
  _steps.Advance(GetTime(), [this](Step) {
    if (engine::Animator* laser = _laser.Get()) laser->SetEnabled(true);
  });
}

void LaserShot::OnDestroy() {
  _steps.Clear();
  if (Game::Player::MonsterInfo* model = _monsterInfo.Get())
    model->OnNeedStopAttack.Unsubscribe(_stopToken);
}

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

void LaserShot::Finish() {
  if (engine::Animator* laser = _laser.Get()) laser->SetBool(IS_FINISHED, true);
}

}  // namespace Game::Player::MonsterAttacks
