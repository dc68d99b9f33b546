#pragma once
// The card reveal that every card reward goes through: the daily gifts, the shop's card offers and
// bundles, the collection's advert offer and the free-card advert. The reveal itself lives in the
// shared interface widgets; its users hold it through this seam.

#include <functional>

#include "engine/core/component.h"

class MonsterInfo;

namespace UI {

class CardReward : public engine::Component {
 public:
  // Shows the monster's card and hands it `count` cards; onGivedCard (may be empty) runs when the
  // cards have been added.
  virtual void Show(const MonsterInfo& info, int count, std::function<void()> onGivedCard) = 0;
  // Whether the reveal is on screen, and closing it, for the device's back button. A reward
  // that shows nothing of its own is never on screen.
  virtual bool IsShowing() const { return false; }
  virtual void Close() {}
};

}  // namespace UI
