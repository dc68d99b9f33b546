#include "game/city/destructibles/money_drop.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/city/player/point_holder.h"
#include "game/core/save/buffer_manager.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/ui/add_money_panel.h"

namespace Game::DestroyableObjects {

int MoneyDrop::WithLuck(int moneyCount, float luck) {
  // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
  return static_cast<int>(std::nearbyint(moneyCount * (1.0 + static_cast<double>(luck) / 100.0)));
}

int MoneyDrop::CoinsShown(int count) {
  if (count <= 2) return 1;
  if (count <= 5) return 2;
  if (count <= 9) return 3;
  if (count <= 17) return 5;
  if (count <= 25) return 7;
  return 10;
}

float MoneyDrop::CurrentLuck() {
  const auto& monsters = MonstersDB::Current().monsters();
  const int index = Core::Tools::BufferManager::Get<int>(BufferKeys::CURRENT_MONSTER.name);
  if (index < 0 || index >= static_cast<int>(monsters.size())) return 0;
  return monsters[static_cast<std::size_t>(index)].CurrentBaseLucky();
}

void MoneyDrop::Init(int moneyCount) {
  if (moneyCount == 0) {
    engine::Destroy(GetGameObject());
    return;
  }
  _count = WithLuck(moneyCount, CurrentLuck());
  if (engine::ParticleSystem* coins = _moneyDropSubParticle.Get())
    coins->SetBurstCount(0, CoinsShown(_count));
  if (engine::ParticleSystem* effect = _moneyDropParticle.Get()) effect->Play();
  FlyTo({&Game::Player::MoneyHolder::Position, &Game::Player::MoneyHolder::Parent},
        [this] { Pay(); });
}

void MoneyDrop::Pay() {
  // The panel may be hidden by then (the level's interface fades out at its end): the coins
  // still count on it.
  if (auto* panel = GetGameObject().GetScene().FindObjectOfType<UI::AddMoneyPanel>(true))
    panel->AddMoney(_count);
  else
    engine::Log::Error(
        engine::Log::Cat("No money panel in the scene: ", _count, " coins of a drop are lost"));
}

}  // namespace Game::DestroyableObjects
