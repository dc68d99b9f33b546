/*
 * Queues a tap only after asking the input system what a press at that point would hit. TapElement
 * supplies an interface element's middle; TapAt checks, queues and logs, so false means that
 * nothing was sent.
 */
#include "app/autoplay/taps.h"

#include "app/autoplay/progress_log.h"
#include "app/autoplay/scene_driver.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"

namespace app::autoplay {

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

bool TapAt(BotContext& bot, const engine::Vector2& point, const engine::GameObject& target,
           const std::string& what) {
  auto* input = bot.world.Get<engine::InputSystem>();
  if (!input) return false;
  bool overInterface = false;
  engine::GameObject* hit = input->PickTarget(bot.world, point, overInterface);
  // A hit on a part of the target, such as a label inside a button, counts as well.
  if (!hit || !hit->GetTransform().IsChildOf(target.GetTransform())) return false;
  bot.input.Tap(point);
  bot.log.Line("tap: " + what);
  return true;
}

bool TapElement(BotContext& bot, const engine::GameObject* element, const std::string& what) {
  // An object without a RectTransform is refused here; its caller works out a screen point and
  // uses TapAt.
  auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
  if (!Shown(element) || !rect) return false;
  return TapAt(bot, rect->ScreenPosition(), *element, what);
}

}  // namespace app::autoplay
