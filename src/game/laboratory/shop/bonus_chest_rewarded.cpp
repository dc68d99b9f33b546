/*
 * Displays one chest prize and pays it out. Show settles what the prize is, fills in the matching
 * widgets and starts the animation, whose cues then drive the rest: GivePrize pays, EnebleSkip and
 * DisableSkip bound the time in which a tap speeds things up, and Close hands control back. The
 * type, count and monster fixed in Show are what GivePrize later pays, so the display and the
 * payment agree.
 */
#include "game/laboratory/shop/bonus_chest_rewarded.h"

#include <string>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/ui_tweens.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/core/save/save_manager.h"
#include "game/progress/monster_info.h"
#include "game/progress/monsters_db.h"
#include "game/progress/wallet.h"
#include "game/ui/monster_card.h"

namespace Labaratory::BonusChest {

namespace {

// Unset handles are skipped, so a scene may leave out some of these widgets.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BonusChestRewarded::Fields(engine::FieldList<BonusChestRewarded>& f) {
  f.Add("_animator", &BonusChestRewarded::_animator);
  f.Add("_moneyIcon", &BonusChestRewarded::_moneyIcon);
  f.Add("_monsterImageCard", &BonusChestRewarded::_monsterImageCard);
  f.Add("_nameCard", &BonusChestRewarded::_nameCard);
  f.Add("_progress", &BonusChestRewarded::_progress);
  f.Add("_monsterCardsProgress", &BonusChestRewarded::_monsterCardsProgress);
  f.Add("_monsterCardsProgressText", &BonusChestRewarded::_monsterCardsProgressText);
  f.Add("_monsterUpgradeIcon", &BonusChestRewarded::_monsterUpgradeIcon);
  f.Add("_countText", &BonusChestRewarded::_countText);
  f.Add("_cards", &BonusChestRewarded::_cards);
}

void BonusChestRewarded::Show(RewardedType type, int count, std::function<void()> onGivedPrize) {
  _onGivedPrize = std::move(onGivedPrize);
  _isEnabledSkip = false;
  // The draw gives 0 or 1, hence even odds. The count passed in is discarded, because an amount of
  // gold and a number of cards are on different scales.
  if (type == RewardedType::Random) {
    type = engine::Random::Range(0, 2) == 0 ? RewardedType::Money : RewardedType::Card;
    count = type == RewardedType::Money ? engine::Random::Range(MONEY_MIN, MONEY_MAX + 1)
                                        : engine::Random::Range(CARDS_MIN, CARDS_MAX + 1);
  }
  _type = type;
  _count = count;
  // Cleared for each prize, so that Monster() is null for gold and no monster carries over from an
  // earlier card prize.
  _monsterInfo = nullptr;

  if (_type == RewardedType::Card) {
    _monsterInfo = MonstersDB::Current().GetRandomMonster();
    // The fallback is settled before any widget is touched, so the icon, the text and the payment
    // all follow the final type.
    if (!_monsterInfo) {
      engine::Log::Error("BonusChestRewarded: the catalogue has no monster; gold is given instead");
      _type = RewardedType::Money;
      _count = engine::Random::Range(MONEY_MIN, MONEY_MAX + 1);
    }
  }

  const bool money = _type == RewardedType::Money;
  SetActive(_moneyIcon, money);
  SetActive(_progress, !money);
  // Hidden for both kinds at first; for cards ShowCardProgress sets it again from the monster's
  // count.
  SetActive(_monsterUpgradeIcon, false);
  if (_monsterImageCard) _monsterImageCard->GetGameObject().SetActive(!money);
  if (_nameCard) _nameCard->GetGameObject().SetActive(!money);
  if (_countText) _countText->SetText("+" + std::to_string(_count));
  // _monsterInfo is not null in this branch: Random was resolved above, and a card prize without a
  // monster became gold.
  if (!money) {
    const int index = MonstersDB::Current().IndexOf(*_monsterInfo);
    if (_monsterImageCard && index >= 0 && static_cast<std::size_t>(index) < _cards.size())
      _monsterImageCard->SetSprite(_cards[static_cast<std::size_t>(index)]);
    if (_nameCard) _nameCard->SetText(_monsterInfo->name);
    ShowCardProgress();
  }

  GetGameObject().SetActive(true);
  if (engine::Animator* animator = _animator.Get()) {
    // A tap during the previous prize may have left the animator at SKIP_SPEED.
    animator->SetSpeed(1.0f);
    if (animator->HasState(SHOW_STATE)) animator->Play(SHOW_STATE);
  }
}

// Show calls this before the prize is paid, so the bar and text begin at the old card count and
// GivePrize moves them to the new one.
void BonusChestRewarded::ShowCardProgress() {
  if (!_monsterInfo) return;
  if (engine::Image* fill = _monsterCardsProgress.Get())
    fill->SetFillAmount(UI::MonsterCardView::CardsFill(*_monsterInfo));
  if (engine::Text* text = _monsterCardsProgressText.Get())
    text->SetText(UI::MonsterCardView::CardsText(*_monsterInfo));
  // Reaching the requirement exactly is enough: 10 cards of 10 show the icon, 9 do not.
  SetActive(_monsterUpgradeIcon, _monsterInfo->CardCount() >= _monsterInfo->CardCountForUpdate());
}

void BonusChestRewarded::GivePrize() {
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(PRIZE_SOUND))
    player->Play();
  if (_type == RewardedType::Money) {
    Wallet::AddMoney(_count);
  } else if (_monsterInfo) {
    for (int i = 0; i < _count; ++i) _monsterInfo->AddCard();
    SetActive(_monsterUpgradeIcon, _monsterInfo->CardCount() >= _monsterInfo->CardCountForUpdate());
    // The bar moves first and the text follows when the fill ends, FILL_TIME later. The callback
    // checks _monsterInfo again because a new Show may have switched to gold by then.
    if (engine::Image* fill = _monsterCardsProgress.Get())
      engine::tween::Fill(*fill, UI::MonsterCardView::CardsFill(*_monsterInfo), FILL_TIME)
          .OnComplete(engine::Bound(*this, [](BonusChestRewarded& prize) {
            if (engine::Text* text = prize._monsterCardsProgressText.Get())
              if (prize._monsterInfo)
                text->SetText(UI::MonsterCardView::CardsText(*prize._monsterInfo));
          }));
  }
  // A prize once paid is kept, whatever happens to the rest of the chest.
  Core::Tools::Saves::SaveManager::Save();
}

void BonusChestRewarded::EnebleSkip() { _isEnabledSkip = true; }

// Restores normal speed at the end of the window, so a tap shortens only the part between the two
// cues.
void BonusChestRewarded::DisableSkip() {
  _isEnabledSkip = false;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(1.0f);
}

void BonusChestRewarded::Update() {
  // A tap outside the window does nothing, and the first one inside closes it, so further taps
  // have no effect until the next EnebleSkip.
  if (!_isEnabledSkip || !engine::Input::GetMouseButtonDown(0)) return;
  _isEnabledSkip = false;
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(SKIP_SPEED);
}

void BonusChestRewarded::Close() {
  GetGameObject().SetActive(false);
  // For a chest without an animator, this callback leads straight into Show on this same object
  // for the next prize. The object must therefore be deactivated, and the member cleared, before
  // the call; doing either afterwards would hide the next prize or lose its callback.
  if (auto done = std::move(_onGivedPrize)) {
    _onGivedPrize = nullptr;
    done();
  }
}

}  // namespace Labaratory::BonusChest
