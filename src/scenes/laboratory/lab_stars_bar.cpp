/*
 * Brings the star bar to life on interface objects that already exist. Every star object gets an
 * animator and a Star that works with it, while the bar itself gets a hidden alert and a stopped
 * pulse. StarsBar then receives all of them by field name, so the interface must be built before
 * AddStarsBar runs.
 */
#include "scenes/laboratory/lab_stars_bar.h"

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "game/laboratory/stars_bar.h"
#include "game/progress/star.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_interface.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::Lab {

using namespace UiParts;

namespace {

struct StarControllers {};

// A star's "Show": from nothing it overshoots and settles, at the speed of "TimeScale".
std::shared_ptr<const engine::AnimatorController> StarController() {
  return Art::Once<StarControllers>([] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddFloat(Star::TIME_SCALE_PARAMETER, 1.0f);
    // The scale climbs from 0 to 1.35 at 0.3 seconds and falls back to 1 at 0.45. That is also the
    // state's length, so changing one means changing the other.
    c->AddState(Star::SHOW_STATE, 0.45f)
        .AddTrack(Art::ScaleThrough({{0, 0}, {0.3f, 1.35f}, {0.45f, 1}}));
    c->SetSpeedParameter(Star::SHOW_STATE, Star::TIME_SCALE_PARAMETER);
    return c;
  });
}

}  // namespace

TD::Bar::StarsBar& AddStarsBar(Interface& ui) {
  engine::RectTransform& bar = *ui.tdStars;
  std::vector<engine::Handle<Star>> stars;
  for (auto& on : ui.starsOn) {
    auto& animator = on->AddComponent<engine::Animator>(StarController());
    // A star keeps its pose while the bar is away.
    animator.SetKeepStateOnDisable(true);
    stars.emplace_back(&on->AddComponent<Star>(animator));
  }
  engine::Image& alert =
      Panel("Alert", bar, {400, 60}, {0.9f, 0.15f, 0.2f, 1}, engine::Color::White(), 30);
  alert.SetRaycastTarget(false);
  alert.GetRectTransform()->SetAnchoredPosition({0, -88});
  Label("Text", *alert.GetRectTransform(), {390, 56}, "TOWER DEFENCE!", 34, engine::Color::White(),
        "TOWER_DEFENCE_NEXT");
  alert.GetGameObject().SetActive(false);
  auto& pulse = bar.GetGameObject().AddComponent<engine::Animator>(PulseController());
  // Off at first, or the bar would pulse from the start; StarsBar receives the animator below.
  pulse.SetEnabled(false);

  auto& starsBar = bar.GetGameObject().AddComponent<TD::Bar::StarsBar>();
  engine::SetFields(starsBar,
                    {{"_stars", stars}, {"_alert", alert.GetGameObject()}, {"_scaleAnim", pulse}});
  return starsBar;
}

}  // namespace Scenes::Lab
