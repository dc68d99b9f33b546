#pragma once
// The card of a monster as every card reward shows it (the win panel, the strongbox's cards, the
// common card reveal): its name, the cards owned towards the next upgrade as a fill and as
// "{0}/{1}", and the upgrade sign, whose animator runs exactly while there are enough cards.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MonsterInfo;

namespace UI {

struct MonsterCardView {
  static constexpr float CARD_FILL_TIME = 0.25f;

  // "{0}/{1}": cards owned and cards the next upgrade needs.
  static std::string CardsText(const MonsterInfo& info);
  // Cards owned over cards needed; full for a monster that needs none.
  static float CardsFill(const MonsterInfo& info);

  // Writes the monster's name, fill, text and upgrade sign at once.
  void Show(const MonsterInfo& info) const;
  // After cards were added: the upgrade sign at once, the fill on to the new share over
  // CARD_FILL_TIME and then the new text. The fill's completion is bound to owner.
  void AnimateGivenCards(engine::Component& owner, const MonsterInfo& info) const;
  void UpdateUpgradeIcon(const MonsterInfo& info) const;

  engine::Handle<engine::Image> picture;
  engine::Handle<engine::Text> name;
  engine::Handle<engine::Image> cardsProgress;
  engine::Handle<engine::Text> cardsProgressText;
  engine::Handle<engine::Animator> upgradeIcon;
};

// The five scene-set fields of a monster's card, kept by a component under the names the scenes
// use (_monsterImageCard, _monsterNameCard, _monsterCardsProgress, _monsterCardsProgressText,
// _monsterUpgradeIcon). The component befriends this to declare and read them.
struct MonsterCardFields {
  template <class T>
  static void Add(engine::FieldList<T>& f) {
    f.Add("_monsterImageCard", &T::_monsterImageCard);
    f.Add("_monsterNameCard", &T::_monsterNameCard);
    f.Add("_monsterCardsProgress", &T::_monsterCardsProgress);
    f.Add("_monsterCardsProgressText", &T::_monsterCardsProgressText);
    f.Add("_monsterUpgradeIcon", &T::_monsterUpgradeIcon);
  }
  template <class T>
  static MonsterCardView Of(const T& c) {
    return {c._monsterImageCard, c._monsterNameCard, c._monsterCardsProgress,
            c._monsterCardsProgressText, c._monsterUpgradeIcon};
  }
};

}  // namespace UI
