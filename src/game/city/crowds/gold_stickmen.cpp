/*
 * Sends the gold stickman to the target its anchor gives and, once its death calls Reward(), hands
 * out the chest.
 */
#include "game/city/crowds/gold_stickmen.h"

#include "engine/core/game_object.h"
#include "game/city/destructibles/chest_drop.h"
#include "game/core/device/vibration.h"

namespace Game::Stickmens {

void GoldStickmen::SetTarget(const engine::Vector3& target) {
  _lastPosition = target;
  RunTo(target, RUN_SPEED);
}

void GoldStickmen::DropChest() {
  // The flag is set before the payout, so a repeated call adds no second count or chest.
  if (_chestDropped) return;
  _chestDropped = true;
  Core::Tools::Vibration::VibratePop();
  if (UI::GoldStickmensCounter* counter = _counter.Get()) counter->AddStickmen();
  if (auto* chest = DestroyableObjects::ChestDrop::Place(GetGameObject())) chest->Init();
  if (Core::Tools::SlowMotion* slowMotion = _slowMotion.Get()) slowMotion->DOSlowMotion();
}

}  // namespace Game::Stickmens
