#pragma once
// The overlay that plays a card upgrade: the monster's card with its cards held over cards
// needed, drained to nothing while the upgrade charges, then the new level's counts. The
// overlay's own animation calls Charge and then ShowNewInfo; the panel that started it redraws
// itself in onUpgrade. Closing the overlay before the new counts came shows them first, so that
// the callback always runs once.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

class MonsterInfo;

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace UI {

class UpgradeCardAnimation : public engine::Component {
 public:
  static constexpr const char* SHOW_SOUND = "Mix_Transition 01";
  static constexpr const char* NEW_INFO_SOUND = "booster_eff1";
  static constexpr const char* MAX_TEXT = "MAX";

  // Scene-set fields, each under its member's name; `_cards` are the card pictures in catalogue
  // order.
  static void Fields(engine::FieldList<UpgradeCardAnimation>& f);

  UpgradeCardAnimation() = default;
  UpgradeCardAnimation(const UpgradeCardAnimation&) = delete;

  // Takes the card counts before the upgrade, which the caller makes right after this call.
  void Show(const MonsterInfo& info, std::function<void()> onUpgrade);
  // Cues of the overlay's animation: the counts drain over `time` seconds, then the new ones.
  void Charge(float time);
  void ShowNewInfo();
  void Close();

  bool IsShowing() const;

 private:
  void SetCount(int held, int needed);

  engine::Handle<engine::Image> _iconImage;
  engine::Handle<engine::Text> _nameText;
  engine::Handle<engine::Text> _cardsCount;
  engine::Handle<engine::Image> _progressField;
  engine::Handle<engine::Animator> _upgradeIconAnimator;
  std::vector<engine::SpritePtr> _cards;

  const MonsterInfo* _monsterInfo = nullptr;
  std::function<void()> _onUpgrade;
  int _startCardCount = 0;
  int _startCardCountForUpdate = 0;
};

}  // namespace UI
