/*
 * Shows one monster's stats, recipes and upgrade offer, and carries the upgrade out. Open stores
 * the monster and UpdateUI derives every widget from it, including which of the buttons are
 * active; UpgradeClick then reads those active states back to choose between a free, a bought and
 * an advert-paid upgrade or an advert for cards. The paid paths come back later through callbacks,
 * which end in Upgrade or OnGivedCards, and both of these save. UpdateUI also runs on catalogue
 * changes and when an awaited advert becomes ready.
 */
#include "game/laboratory/collection/info_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/save/save_manager.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/laboratory/collection/card_pictures.h"
#include "game/laboratory/collection/progress_bar.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "game/ui/card_reward.h"

namespace Labaratory::Collection {

using Core::Services::RewardedAdService;
namespace tween = engine::tween;

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetBar(const engine::Handle<ProgressBar>& bar, float value) {
  if (bar) bar->SetProgress(value);
}

std::string Gain(float value) { return "(+" + InfoPanel::FormatStat(value) + ")"; }

// The difference of two stats to the hundredth, half to even (the default rounding mode).
float Hundredths(float value) { return static_cast<float>(std::nearbyint(value * 100.0) / 100.0); }

}  // namespace

void InfoPanel::Fields(engine::FieldList<InfoPanel>& f) {
  f.Add("_fade", &InfoPanel::_fade);
  f.Add("_panel", &InfoPanel::_panel);
  f.Add("_upgradeInfoAnimator", &InfoPanel::_upgradeInfoAnimator);
  f.Add("_monsterName", &InfoPanel::_monsterName);
  f.Add("_monsterIcon", &InfoPanel::_monsterIcon);
  f.Add("_levelText", &InfoPanel::_levelText);
  f.Add("_currentSizeText", &InfoPanel::_currentSizeText);
  f.Add("_upgradeSizeText", &InfoPanel::_upgradeSizeText);
  f.Add("_upgradeSizeProgress", &InfoPanel::_upgradeSizeProgress);
  f.Add("_currentSpeedText", &InfoPanel::_currentSpeedText);
  f.Add("_upgradeSpeedText", &InfoPanel::_upgradeSpeedText);
  f.Add("_upgradeSpeedProgress", &InfoPanel::_upgradeSpeedProgress);
  f.Add("_currentLuckyText", &InfoPanel::_currentLuckyText);
  f.Add("_upgradeLuckyText", &InfoPanel::_upgradeLuckyText);
  f.Add("_upgradeLuckyProgress", &InfoPanel::_upgradeLuckyProgress);
  f.Add("_upgradeAnimator", &InfoPanel::_upgradeAnimator);
  f.Add("_upgradeIcon", &InfoPanel::_upgradeIcon);
  f.Add("_LeftGlow", &InfoPanel::_LeftGlow);
  f.Add("_progressFill", &InfoPanel::_progressFill);
  f.Add("_progressText", &InfoPanel::_progressText);
  f.Add("_ingradients", &InfoPanel::_ingradients);
  f.Add("_recipePanels", &InfoPanel::_recipePanels);
  f.Add("_firstRecipe", &InfoPanel::_firstRecipe);
  f.Add("_secondRecipe", &InfoPanel::_secondRecipe);
  f.Add("_priceText", &InfoPanel::_priceText);
  f.Add("_disabledPriceText", &InfoPanel::_disabledPriceText);
  f.Add("_activeButton", &InfoPanel::_activeButton);
  f.Add("_disableButton", &InfoPanel::_disableButton);
  f.Add("_rewardedButton", &InfoPanel::_rewardedButton);
  f.Add("_rewardedCardButton", &InfoPanel::_rewardedCardButton);
  f.Add("_rewardedCardCountText", &InfoPanel::_rewardedCardCountText);
  f.Add("_rewardedCardAnimation", &InfoPanel::_rewardedCardAnimation);
  f.Add("_upgradeCardAnimation", &InfoPanel::_upgradeCardAnimation);
  f.Add("_finger", &InfoPanel::_finger);
  f.Add("_cards", &InfoPanel::_cards);
}

std::string InfoPanel::FormatStat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string out(text);
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

// Changes made while the panel is disabled are missed, which does no harm to a later Open because
// that redraws everything. The check covers a change that arrives before any monster has been
// opened.
void InfoPanel::OnEnable() {
  _changedToken = MonstersDB::OnChangedInfo.Subscribe(engine::Bound(*this, [](InfoPanel& panel) {
    if (panel._monsterInfo) panel.UpdateUI();
  }));
}

void InfoPanel::OnDisable() { MonstersDB::OnChangedInfo.Unsubscribe(_changedToken); }

void InfoPanel::KillTweens() {
  if (engine::Image* fade = _fade.Get()) tween::Kill(*fade);
  if (engine::RectTransform* panel = _panel.Get()) tween::Kill(*panel);
}

// Keeps the address of the entry, which must stay valid after the panel closes too, because Close
// does not clear it.
void InfoPanel::Open(const MonsterInfo& info) {
  _monsterInfo = &info;
  _isOpen = true;
  UpdateUI();
  // A closing fade may still be running, and its completion would switch off the backdrop that is
  // shown again here.
  KillTweens();
  if (engine::Image* fade = _fade.Get()) {
    fade->GetGameObject().SetActive(true);
    tween::Fade(*fade, FADE_ALPHA, MOVE_TIME);
  }
  if (engine::RectTransform* panel = _panel.Get()) tween::AnchorPosX(*panel, SHOWN_X, MOVE_TIME);
}

void InfoPanel::Close() {
  if (::Tutorial::UpgradeTutorial()) return;
  _isOpen = false;
  KillTweens();
  if (engine::Image* fade = _fade.Get()) {
    // The callback holds a handle to the backdrop and not the panel, and checks it when the fade
    // ends, as the object may be gone by then.
    engine::Handle<engine::GameObject> backdrop(&fade->GetGameObject());
    tween::Fade(*fade, 0, MOVE_TIME).OnComplete([backdrop] {
      if (backdrop) backdrop->SetActive(false);
    });
  }
  if (engine::RectTransform* panel = _panel.Get()) tween::AnchorPosX(*panel, HIDDEN_X, MOVE_TIME);
}

// Matches when the picture's object name contains the id, and the first match in the list wins. If
// one ingredient's id is part of another's object name, the order of the list decides which
// picture is returned.
engine::SpritePtr InfoPanel::IngradientPicture(const std::string& id) const {
  for (const auto& picture : _ingradients)
    if (picture && picture->GetGameObject().Name().find(id) != std::string::npos)
      return picture->GetSprite();
  engine::Log::Error("InfoPanel: no picture of the ingredient \"" + id + "\"");
  return nullptr;
}

// Row 0 fills the first recipe's images and any other row the second's. The recipe is checked for
// two entries but indexed by the size of the image list, so that list must not be longer than the
// recipe.
void InfoPanel::ShowRecipe(std::size_t row, const std::vector<std::string>& recipe) {
  const bool shown = recipe.size() >= 2 && !recipe[0].empty() && !recipe[1].empty();
  SetActive(_recipePanels[row], shown);
  if (!shown) return;
  auto& images = row == 0 ? _firstRecipe : _secondRecipe;
  for (std::size_t i = 0; i < images.size(); ++i) {
    engine::Image* image = images[i].Get();
    if (!image) continue;
    image->SetSprite(IngradientPicture(recipe[i]));
    // A label under the picture, where the scene gives one, names the ingredient.
    if (auto* label = image->GetComponentInChildren<engine::Text>()) label->SetText(recipe[i]);
  }
}

// Fills in the texts, bars and recipes first and then settles the buttons in one of three ways:
// too few cards, top level reached, or upgrade possible. Each way sets every button and the
// waiting flag, so nothing is left over from the monster shown before.
void InfoPanel::UpdateUI() {
  if (!_monsterInfo) return;
  const MonsterInfo& info = *_monsterInfo;
  SetText(_monsterName, info.name);
  if (engine::Image* icon = _monsterIcon.Get()) icon->SetSprite(CardPicture(_cards, info));

  const bool belowMax = info.CurrentLevel() < MonsterInfo::MAX_LEVEL;
  const int held = info.CardCount(), needed = info.CardCountForUpdate();
  engine::Image* fill = _progressFill.Get();
  if (belowMax) {
    SetText(_levelText, std::to_string(info.CurrentLevel()));
    if (fill)
      fill->SetFillAmount(
          std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f));
    SetText(_progressText, std::to_string(held) + "/" + std::to_string(needed));
    SetText(_upgradeSizeText, Gain(Hundredths(info.NextBaseSize() - info.CurrentBaseSize())));
    SetText(_upgradeSpeedText, Gain(Hundredths(info.NextBaseSpeed() - info.CurrentBaseSpeed())));
    SetText(_upgradeLuckyText, Gain(info.NextBaseLucky() - info.CurrentBaseLucky()));
  } else {
    SetText(_levelText, MAX_TEXT);
    if (fill) fill->SetFillAmount(1);
    SetText(_progressText, MAX_TEXT);
    SetText(_upgradeSizeText, "");
    SetText(_upgradeSpeedText, "");
    SetText(_upgradeLuckyText, "");
  }
  SetText(_currentSizeText, FormatStat(info.CurrentBaseSize()) + "T");
  SetText(_currentSpeedText, FormatStat(info.CurrentBaseSpeed()) + "m/s");
  SetText(_currentLuckyText, FormatStat(info.CurrentBaseLucky()) + "%");
  // Each bar maps its stat to a fraction of a range: a size equal to SIZE_BAR_FROM gives 0, and
  // one larger by SIZE_BAR_RANGE gives 1. Luck has no offset and starts from zero.
  SetBar(_upgradeSizeProgress, (info.CurrentBaseSize() - SIZE_BAR_FROM) / SIZE_BAR_RANGE);
  SetBar(_upgradeSpeedProgress, (info.CurrentBaseSpeed() - SPEED_BAR_FROM) / SPEED_BAR_RANGE);
  SetBar(_upgradeLuckyProgress, info.CurrentBaseLucky() / LUCK_BAR_RANGE);

  ShowRecipe(0, info.recipeInfo.recipe);
  ShowRecipe(1, info.recipeInfo.secondRecipe);

  const std::string price = std::to_string(info.MoneyForUpdate());
  // Written on each redraw, so the number comes back once the tutorial's FREE_TEXT, set further
  // down, no longer applies.
  SetText(_priceText, price);
  SetText(_disabledPriceText, price);

  engine::Animator* marker = _upgradeAnimator.Get();
  const bool tutorial = ::Tutorial::UpgradeTutorial();
  const bool advert = RewardedAdService::IsRewardedReady();
  if (held < needed) {
    SetActive(_upgradeIcon, false);
    SetActive(_LeftGlow, false);
    SetActive(_activeButton, false);
    if (marker) marker->SetEnabled(false);
    // At the top level there is nothing to buy, not even out of reach.
    SetActive(_disableButton, belowMax);
    SetActive(_rewardedButton, false);
    SetActive(_finger, false);
    const bool offerCards = advert && belowMax;
    // Lets Update redraw the panel once an advert is ready; at the top level there is no offer to
    // wait for.
    _isWaitingForAdvert = belowMax && !advert;
    SetActive(_rewardedCardButton, offerCards);
    // With 7 cards of 10 the label reads "+3", the same difference OnRewardedCards works out when
    // the reward arrives.
    if (offerCards) SetText(_rewardedCardCountText, "+" + std::to_string(needed - held));
    return;
  }
  _isWaitingForAdvert = false;
  SetActive(_finger, tutorial && belowMax);
  if (tutorial) SetText(_priceText, FREE_TEXT);
  SetActive(_rewardedCardButton, false);
  if (!belowMax) {
    SetActive(_upgradeIcon, false);
    SetActive(_LeftGlow, false);
    SetActive(_activeButton, false);
    SetActive(_disableButton, false);
    SetActive(_rewardedButton, false);
    if (marker) marker->SetEnabled(false);
    return;
  }
  SetActive(_upgradeIcon, true);
  SetActive(_LeftGlow, true);
  if (marker) marker->SetEnabled(true);
  // Money equal to the price is enough, and the tutorial's upgrade counts as affordable whatever
  // the wallet holds. The advert offer appears only when this is false, so it does not stand
  // beside an active buy button.
  const bool affordable = tutorial || Wallet::Money() >= info.MoneyForUpdate();
  SetActive(_activeButton, affordable);
  SetActive(_disableButton, !affordable);
  SetActive(_rewardedButton, !affordable && advert);
  _isWaitingForAdvert = !affordable && !advert;
}

// The redraw clears the waiting flag when it finds the advert ready, so this does not rebuild the
// panel every frame.
void InfoPanel::Update() {
  // An advert that finishes loading while the panel is open brings its offer at once.
  if (_isOpen && _isWaitingForAdvert && RewardedAdService::IsRewardedReady()) UpdateUI();
}

bool InfoPanel::CanUpgrade() const {
  return _monsterInfo && _monsterInfo->CurrentLevel() < MonsterInfo::MAX_LEVEL &&
         _monsterInfo->CardCount() >= _monsterInfo->CardCountForUpdate();
}

// The order of the branches matters: the tutorial comes first so that its upgrade does not go
// through the wallet, and the card advert comes last as the one branch that does not need
// CanUpgrade. The other branches also test the button's active state, so a click does what the
// panel currently offers.
void InfoPanel::UpgradeClick() {
  if (!_monsterInfo) return;
  const MonsterInfo* info = _monsterInfo;
  if (CanUpgrade() && ::Tutorial::UpgradeTutorial()) {
    SetActive(_finger, false);
    Upgrade();
  } else if (CanUpgrade() && _activeButton && _activeButton->ActiveSelf()) {
    Wallet::TryPurchase(info->MoneyForUpdate(), engine::Bound(*this, &InfoPanel::Upgrade), {});
  } else if (CanUpgrade() && _rewardedButton && _rewardedButton->ActiveSelf()) {
    // The monster travels with the callback because the panel may have been opened on another one
    // by the time the advert ends.
    RewardedAdService::ShowRewarded(engine::Bound(*this, &InfoPanel::OnRewardedUpgrade, info));
  } else if (_rewardedCardButton && _rewardedCardButton->ActiveSelf()) {
    RewardedAdService::ShowRewarded(engine::Bound(*this, &InfoPanel::OnRewardedCards, info));
  }
}

// Points the panel back at the monster the advert was watched for, as Upgrade works on
// _monsterInfo. CanUpgrade is asked again because the level or the cards may have changed in the
// meantime.
void InfoPanel::OnRewardedUpgrade(const MonsterInfo* info) {
  Core::Services::Analytics::AdvertEvent(UPGRADE_PLACEMENT);
  _monsterInfo = info;
  if (CanUpgrade()) Upgrade();
}

void InfoPanel::OnRewardedCards(const MonsterInfo* info) {
  Core::Services::Analytics::AdvertEvent(CARDS_PLACEMENT);
  _monsterInfo = info;
  // Counted when the reward arrives and not when the advert starts, so cards gained in between are
  // taken into account. If none are missing any more, nothing is added or saved.
  const int missing = info->CardCountForUpdate() - info->CardCount();
  if (missing <= 0) return;
  if (UI::CardReward* reveal = _rewardedCardAnimation.Get()) {
    // OnGivedCards is the reveal's callback here and a direct call below, so both routes finish
    // with the same save and redraw.
    reveal->Show(*info, missing, engine::Bound(*this, &InfoPanel::OnGivedCards));
    return;
  }
  // No reveal in this scene: the player still gets what the advert paid for.
  for (int i = 0; i < missing; ++i) info->AddCard();
  OnGivedCards();
}

void InfoPanel::OnGivedCards() {
  Core::Tools::Saves::SaveManager::Save();
  UpdateUI();
}

// Does no checks of cards, level or money; the callers have to make them first.
void InfoPanel::Upgrade() {
  if (!_monsterInfo) return;
  const MonsterInfo& info = *_monsterInfo;
  if (engine::Animator* attention = _upgradeInfoAnimator.Get()) attention->SetEnabled(false);
  if (UI::UpgradeCardAnimation* animation = _upgradeCardAnimation.Get()) {
    // Show is called before the level is raised, so at that moment the entry still holds the old
    // level and stats. The redraw waits for the animation's callback, and the attention effect for
    // a further ATTENTION_DELAY; both steps are bound to the panel.
    animation->Show(info, engine::Bound(*this, [](InfoPanel& panel) {
                      panel.UpdateUI();
                      tween::DelayedCall(
                          ATTENTION_DELAY, engine::Bound(panel, [](InfoPanel& shown) {
                            if (engine::Animator* attention = shown._upgradeInfoAnimator.Get())
                              attention->SetEnabled(true);
                          }));
                    }));
  }
  // The upgrade is applied and saved without waiting for the animation, so leaving the scene
  // halfway through it does not lose the upgrade.
  info.Upgrade();
  Core::Tools::Saves::SaveManager::Save();
  // With no animation there is no callback to redraw the panel and turn the attention effect back
  // on, so both are done here.
  if (!_upgradeCardAnimation) {
    UpdateUI();
    if (engine::Animator* attention = _upgradeInfoAnimator.Get()) attention->SetEnabled(true);
  }
}

}  // namespace Labaratory::Collection
