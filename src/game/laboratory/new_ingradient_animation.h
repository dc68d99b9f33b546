#pragma once
// The presentation of a newly obtained ingredient: a copy of the ingredient shown big on a panel
// with its name, until the player closes it. The panel's animation plays the reward sound
// (PlaySound) and, once closed through its "OnHide" trigger, calls OnClosed.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Labaratory {

class NewIngradientAnimation : public engine::Component {
 public:
  static constexpr const char* HIDE_TRIGGER = "OnHide";
  static constexpr const char* SOUND = "Counter_percent 2 Reward";
  static constexpr float COPY_SCALE = 100.0f;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<NewIngradientAnimation>& f);

  NewIngradientAnimation() = default;
  NewIngradientAnimation(const NewIngradientAnimation&) = delete;

  // Shows a copy of the ingredient object with the name in capitals and marks it as presented.
  void Show(engine::GameObject& ingradient, const std::string& name,
            std::function<void()> onComplete);
  // Closes the panel (its close button): the animation's end calls OnClosed.
  void Close();
  void PlaySound();
  void OnClosed();

  bool IsShowing() const { return static_cast<bool>(_ingradient); }

 private:
  engine::Handle<engine::GameObject> _ingradientParent;
  engine::Handle<engine::Text> _ingradientName;
  engine::Handle<engine::Animator> _animator;
  std::function<void()> _onCompleted;
  engine::Handle<engine::GameObject> _ingradient;
};

}  // namespace Labaratory
