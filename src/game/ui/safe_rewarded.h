#pragma once
// The strongbox of the win panel, opened at the level's chest share: three face-down cards, one
// of which the player takes. Play wakes its animation and listens to the cards; the first card
// taken fires "OnSelectedFreeCard", and the animation then calls StartSafeCounter and
// ShowRewardedButton, which the win panel runs.
//
// BonusCard is one card: a tap deals it a monster drawn from the catalogue and shows it; the
// first card tapped while its "take" button shows is taken (the other cards lose their buttons,
// "buy (1)" plays, its idle animation gives way to its select animation, which calls GiveCard:
// one card of that monster). Tapping a card after that only deals and shows another monster.

#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/level_result.h"
#include "game/ui/monster_card.h"
#include "game/ui/win_panel.h"

class MonsterInfo;

namespace UI {


class BonusCard : public engine::Component {
 public:
  static constexpr const char* TAKE_SOUND = "buy (1)";
  static constexpr const char* REWARD_SOUND = "Counter_percent 2 Reward";

  static void Fields(engine::FieldList<BonusCard>& f) {
    f.Add("_otherCards", &BonusCard::_otherCards);
    f.Add("_selectAnimation", &BonusCard::_selectAnimation);
    f.Add("_idleAnimation", &BonusCard::_idleAnimation);
    MonsterCardFields::Add(f);
    f.Add("_activeButton", &BonusCard::_activeButton);
  }

  engine::Event<> OnGeted;

  void Click();
  // From the select animation.
  void GiveCard();
  void Init(const MonsterInfo& info);

  bool IsClicked() const { return _isClicked; }
  const MonsterInfo* Monster() const { return _monsterInfo; }
  // Hides the take button (another card was taken).
  void HideActiveButton();

 private:
  friend struct MonsterCardFields;

  std::vector<engine::Handle<BonusCard>> _otherCards;
  engine::Handle<engine::Animator> _selectAnimation;
  engine::Handle<engine::Animator> _idleAnimation;
  engine::Handle<engine::Image> _monsterImageCard;
  engine::Handle<engine::Text> _monsterNameCard;
  engine::Handle<engine::Image> _monsterCardsProgress;
  engine::Handle<engine::Text> _monsterCardsProgressText;
  engine::Handle<engine::Animator> _monsterUpgradeIcon;
  engine::Handle<engine::GameObject> _activeButton;
  const MonsterInfo* _monsterInfo = nullptr;  // the catalogue's entry, which lives for the run
  bool _isClicked = false;
  bool _given = false;
};

class SafeRewarded : public Strongbox {
 public:
  static constexpr const char* ON_SELECTED_FREE_CARD = "OnSelectedFreeCard";
  static constexpr int CARD_COUNT = 3;

  static void Fields(engine::FieldList<SafeRewarded>& f) {
    f.Add("_animator", &SafeRewarded::_animator);
    f.Add("_winPanel", &SafeRewarded::_winPanel);
    f.Add("_cards", &SafeRewarded::_cards);
  }

  void Play() override;
  // From the strongbox's animation: forwarded to the win panel.
  void StartSafeCounter();
  void ShowRewardedButton();

  void OnDestroy() override;

 private:
  void OnCardGeted();
  void Unsubscribe();

  engine::Handle<engine::Animator> _animator;
  engine::Handle<WinPanel> _winPanel;
  std::vector<engine::Handle<BonusCard>> _cards;
  std::vector<std::pair<engine::Handle<BonusCard>, engine::EventToken>> _tokens;
  bool _selected = false;
};

}  // namespace UI
