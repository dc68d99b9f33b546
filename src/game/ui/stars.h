#pragma once
// Three stars in a row: at each place an empty star and a filled one, of which one shows. A level
// button of the map shows the level's stars with it; the tower-defence level counts its waves
// with it.

#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace UI {

class Stars : public engine::Component {
 public:
  static constexpr int COUNT = 3;
  static constexpr float SCALE_DURATION = 0.35f;

  // Scene-set fields, each under its member's name.
  static void Fields(engine::FieldList<Stars>& f) {
    f.Add("_starsBG", &Stars::_starsBG);
    f.Add("_starsActive", &Stars::_starsActive);
  }

  // Places below `stars` show the filled star, the others the empty one.
  void SetStars(int stars);
  // Scales the widget to 1 or 0, over SCALE_DURATION with the animation, else at once.
  void SetVisible(bool visible, bool withAnim);

  void OnDestroy() override;

 private:
  std::array<engine::Handle<engine::GameObject>, COUNT> _starsBG;
  std::array<engine::Handle<engine::GameObject>, COUNT> _starsActive;
  engine::Tween _scaleTween;
};

}  // namespace UI
