#pragma once
// The new-mix offer: a card of a monster the player has not made yet but could make from the
// ingredients already obtained. Tapping it shows a rewarded advert; the reward opens the monster
// and puts its pair into the mixer, so the player only has to mix. Without a ready advert the
// offer is not shown at all.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Labaratory {

namespace MainComputer {
class Ingradient;
class Mixer;
}  // namespace MainComputer

class NewMix : public engine::Component {
 public:
  static constexpr const char* PLACEMENT = "New Mix RV";
  static constexpr float SCALE_TIME = 0.35f;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<NewMix>& f);

  NewMix() = default;
  NewMix(const NewMix&) = delete;

  // Offers a random monster that is not opened and can be made from the obtained ingredients,
  // when a rewarded advert is ready.
  void TryShow();
  void Hide();
  // The offer's button.
  void Open();

  // Catalogue position of the monster on offer, or -1.
  int Offered() const { return _info; }

  void Awake() override;

 private:
  void OnRewarded(int index);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Image> _icon;
  std::vector<engine::Handle<MainComputer::Ingradient>> _ingradients;
  engine::Handle<MainComputer::Mixer> _mixer;
  // The card picture of every catalogue entry, in catalogue order.
  std::vector<engine::SpritePtr> _cards;
  int _info = -1;
};

}  // namespace Labaratory
