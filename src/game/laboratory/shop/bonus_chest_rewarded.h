#pragma once
// One prize of a chest on show: gold ("+750" under the coin) or cards of a monster (its card, its
// name and its cards towards the next upgrade). Its own animation pays the prize at GivePrize,
// opens a window in which a tap speeds it up (EnebleSkip .. DisableSkip) and ends with Close,
// which hands back to the chest.

#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MonsterInfo;

namespace Labaratory::BonusChest {

// Stored values.
enum class RewardedType { Money = 0, Card = 1, Random = 2 };

class BonusChestRewarded : public engine::Component {
 public:
  static constexpr int MONEY_MIN = 500, MONEY_MAX = 999;
  static constexpr int CARDS_MIN = 1, CARDS_MAX = 2;
  static constexpr float SKIP_SPEED = 2.5f;
  static constexpr float FILL_TIME = 0.25f;
  static constexpr const char* SHOW_STATE = "Show";
  static constexpr const char* PRIZE_SOUND = "Counter_percent 2 Reward";

  // Scene-set fields, each under its member's name; `_cards` are the card pictures of the
  // catalogue's monsters, in catalogue order.
  static void Fields(engine::FieldList<BonusChestRewarded>& f);

  BonusChestRewarded() = default;
  BonusChestRewarded(const BonusChestRewarded&) = delete;

  // Shows the prize; a Random one becomes gold or cards with even odds and a count of its own.
  void Show(RewardedType type, int count, std::function<void()> onGivedPrize);
  // Cues of its animation.
  void GivePrize();
  void EnebleSkip();
  void DisableSkip();
  void Close();

  RewardedType Type() const { return _type; }
  int Count() const { return _count; }
  const MonsterInfo* Monster() const { return _monsterInfo; }

  void Update() override;

 private:
  void ShowCardProgress();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::GameObject> _moneyIcon;
  engine::Handle<engine::Image> _monsterImageCard;
  engine::Handle<engine::Text> _nameCard;
  engine::Handle<engine::GameObject> _progress;
  engine::Handle<engine::Image> _monsterCardsProgress;
  engine::Handle<engine::Text> _monsterCardsProgressText;
  engine::Handle<engine::GameObject> _monsterUpgradeIcon;
  engine::Handle<engine::Text> _countText;
  std::vector<engine::SpritePtr> _cards;

  RewardedType _type = RewardedType::Random;
  const MonsterInfo* _monsterInfo = nullptr;
  std::function<void()> _onGivedPrize;
  int _count = 0;
  bool _isEnabledSkip = false;
};

}  // namespace Labaratory::BonusChest
