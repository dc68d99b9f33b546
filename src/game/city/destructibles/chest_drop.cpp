/*
 * Starts the chest's effect, if one is set, and its flight to ChestHolder, passing a callback that
 * does nothing.
 */
#include "game/city/destructibles/chest_drop.h"

#include "game/city/player/point_holder.h"

namespace Game::DestroyableObjects {

void ChestDrop::Init() {
  if (engine::ParticleSystem* effect = _chestDropParticle.Get()) effect->Play();
  FlyTo({&Game::Player::ChestHolder::Position, &Game::Player::ChestHolder::Parent}, [] {});
}

}  // namespace Game::DestroyableObjects
