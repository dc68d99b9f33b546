#pragma once
// The laboratory's read-outs: the gold balance (kept up to date while shown), the level number
// with its place in the current location, and the tower-defence stars collected so far.

#include <array>

#include "engine/core/component.h"
#include "engine/core/event.h"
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

  struct Parts {
    engine::Handle<engine::Text> coins;
    engine::Handle<engine::Text> level;
    engine::Handle<engine::Image> levelFill;
    std::array<engine::Handle<engine::GameObject>, 3> starsOn;
  };

  LabaratoryHud() = default;
  LabaratoryHud(const LabaratoryHud&) = delete;
  void Setup(Parts parts);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowMoney(int money);

  Parts _parts;
  engine::EventToken _moneyToken;
};

}  // namespace Labaratory
