#pragma once
// One flask on the shop's shelf. An ingredient the player has stands bare; any other stands in
// frosted glass over one label: the daily gift that brings a locked one ("3"), the price of one
// to buy, or the level that brings the others ("Lv 12"). A tap on a flask to buy pays through the
// wallet (any other shows the hint of how it comes); the purchase stores the ingredient's unlock
// key and saves at once (the belt can take it before the glass has gone), then melts the glass away
// and raises OnBuyed.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace Labaratory::MainComputer {
class Ingradient;
}

namespace UI {
class IngradientsTip;
}

namespace Labaratory::Shop {

class ShopIngradient : public engine::Component {
 public:
  static constexpr const char* PURCHASE_SOUND = "Item Purchase2";
  static constexpr const char* DEPTH_FACTOR = "_DepthFactor";
  static constexpr const char* DAY_TEXT = "3";
  static constexpr float LABEL_HIDE_TIME = 0.25f;
  static constexpr float GLASS_TIME = 0.65f;
  static constexpr float REFUSE_TIME = 0.3f;

  static void Fields(engine::FieldList<ShopIngradient>& f);

  ShopIngradient() = default;
  ShopIngradient(const ShopIngradient&) = delete;

  // Shows the flask as the ingredient stands now.
  void Reload();
  MainComputer::Ingradient* Ingradient() const;

  engine::Event<> OnBuyed;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  void OnPurchased();
  // Feedback on a flask that cannot be bought: its label shakes.
  void Refuse(engine::GameObject* label);

  engine::Handle<MainComputer::Ingradient> _ingradient;
  engine::Handle<engine::GameObject> _levelPanel, _dayPanel, _buyPanel;
  engine::Handle<engine::Text> _levelText, _dayText, _priceText;
  engine::Handle<engine::MeshRenderer> _colbaGlass;
  // The hint that says how a locked or level ingredient is obtained.
  engine::Handle<UI::IngradientsTip> _ingradientsTip;
  engine::EventToken _unlockedToken;
  bool _subscribed = false;
};

}  // namespace Labaratory::Shop
