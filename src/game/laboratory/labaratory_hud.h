#pragma once
// The laboratory's read-outs: the gold balance (kept up to date while shown) and the
// tower-defence stars collected so far. The level's place in its location is the interface's
// location bar (UI::LocationBar).

#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}  // namespace engine

namespace Labaratory {

class LabaratoryHud : public engine::Component {
 public:
  // Scene-set fields, each under its member's name; set before the read-outs come alive.
  static void Fields(engine::FieldList<LabaratoryHud>& f);

  LabaratoryHud() = default;
  LabaratoryHud(const LabaratoryHud&) = delete;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowMoney(int money);

  engine::Handle<engine::Text> _coins;
  std::array<engine::Handle<engine::GameObject>, 3> _starsOn;
  engine::EventToken _moneyToken;
};

}  // namespace Labaratory
