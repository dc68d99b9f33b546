#pragma once
// The collection's info panel of one monster: its card, level and card progress, its size, speed
// and luck with the gain of the next level and a bar each, the ingredient pairs that make it, and
// the upgrade offer: the buy button with the gold price, its disabled twin when gold is short
// (with the upgrade for a rewarded advert beside it when one is ready), or, when cards are short,
// the missing cards for a rewarded advert ("+n"). An advert offer comes as soon as an advert is
// ready. During the upgrade tutorial the upgrade is "free" and the panel stays until it has been
// made.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

class MonsterInfo;

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace UI {
class CardReward;
class UpgradeCardAnimation;
}  // namespace UI

namespace Labaratory::Collection {

class ProgressBar;

class InfoPanel : public engine::Component {
 public:
  static constexpr const char* UPGRADE_PLACEMENT = "Upgrade Card RV";
  static constexpr const char* CARDS_PLACEMENT = "Get x Cards RV";
  static constexpr const char* MAX_TEXT = "MAX";
  static constexpr const char* FREE_TEXT = "free";
  static constexpr float FADE_ALPHA = 0.9f;
  static constexpr float MOVE_TIME = 0.5f;
  static constexpr float SHOWN_X = 0;
  static constexpr float HIDDEN_X = 1500;
  // The attention animation comes back this long after an upgrade's new counts show.
  static constexpr float ATTENTION_DELAY = 1.2f;
  // Where the stat bars start and how far they reach.
  static constexpr float SIZE_BAR_FROM = 1.1f, SIZE_BAR_RANGE = 1.1f;
  static constexpr float SPEED_BAR_FROM = 1.8f, SPEED_BAR_RANGE = 1.95f;
  static constexpr float LUCK_BAR_RANGE = 50;

  // Scene-set fields, each under its member's name; `_cards` are the card pictures in catalogue
  // order. `_rewardedCardAnimation` may be left empty: the advert's cards are then handed over
  // without their reveal.
  static void Fields(engine::FieldList<InfoPanel>& f);

  InfoPanel() = default;
  InfoPanel(const InfoPanel&) = delete;

  void Open(const MonsterInfo& info);
  void UpdateUI();
  // The upgrade buttons' tap.
  void UpgradeClick();
  void Upgrade();
  void Close();

  bool IsOpen() const { return _isOpen; }
  const MonsterInfo* Monster() const { return _monsterInfo; }

  // "1.65", "2", "0.05": a stat with at most two decimals, rounded half to even.
  static std::string FormatStat(float value);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool CanUpgrade() const;
  void OnRewardedUpgrade(const MonsterInfo* info);
  void OnRewardedCards(const MonsterInfo* info);
  void OnGivedCards();
  void ShowRecipe(std::size_t row, const std::vector<std::string>& recipe);
  engine::SpritePtr IngradientPicture(const std::string& id) const;
  void KillTweens();

  engine::Handle<engine::Image> _fade;
  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Animator> _upgradeInfoAnimator;
  engine::Handle<engine::Text> _monsterName;
  engine::Handle<engine::Image> _monsterIcon;
  engine::Handle<engine::Text> _levelText;
  engine::Handle<engine::Text> _currentSizeText, _upgradeSizeText;
  engine::Handle<ProgressBar> _upgradeSizeProgress;
  engine::Handle<engine::Text> _currentSpeedText, _upgradeSpeedText;
  engine::Handle<ProgressBar> _upgradeSpeedProgress;
  engine::Handle<engine::Text> _currentLuckyText, _upgradeLuckyText;
  engine::Handle<ProgressBar> _upgradeLuckyProgress;
  engine::Handle<engine::Animator> _upgradeAnimator;
  engine::Handle<engine::GameObject> _upgradeIcon;
  engine::Handle<engine::GameObject> _LeftGlow;
  engine::Handle<engine::Image> _progressFill;
  engine::Handle<engine::Text> _progressText;
  std::vector<engine::Handle<engine::Image>> _ingradients;
  std::array<engine::Handle<engine::GameObject>, 2> _recipePanels;
  std::array<engine::Handle<engine::Image>, 2> _firstRecipe;
  std::array<engine::Handle<engine::Image>, 2> _secondRecipe;
  engine::Handle<engine::Text> _priceText, _disabledPriceText;
  engine::Handle<engine::GameObject> _activeButton, _disableButton;
  engine::Handle<engine::GameObject> _rewardedButton;
  engine::Handle<engine::GameObject> _rewardedCardButton;
  engine::Handle<engine::Text> _rewardedCardCountText;
  engine::Handle<UI::CardReward> _rewardedCardAnimation;
  engine::Handle<UI::UpgradeCardAnimation> _upgradeCardAnimation;
  engine::Handle<engine::GameObject> _finger;
  std::vector<engine::SpritePtr> _cards;

  const MonsterInfo* _monsterInfo = nullptr;
  bool _isOpen = false;
  // An offer is held back only because no advert is ready yet.
  bool _isWaitingForAdvert = false;
  engine::EventToken _changedToken{};
};

}  // namespace Labaratory::Collection
