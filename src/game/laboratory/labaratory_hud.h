#pragma once
// The laboratory's read-outs: the gold balance (kept up to date while shown), the level number
// with its place in the current location, and the tower-defence stars collected so far.

#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Labaratory {

class LabaratoryHud : public engine::Component {
 public:
  // Levels of one location on the progress bar.
  static constexpr int LEVELS_PER_LOCATION = 5;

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
  engine::Handle<engine::Text> _level;
  engine::Handle<engine::Image> _levelFill;
  std::array<engine::Handle<engine::GameObject>, 3> _starsOn;
  engine::EventToken _moneyToken;
};

}  // namespace Labaratory
