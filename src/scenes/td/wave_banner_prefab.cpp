/*
 * Builds the wave announcement, a ribbon holding two labels, and the animator controller that
 * shows it. The level manager's two triggers move the controller from Hidden to Second or Last;
 * each plays for kShowTime and then falls back to Hidden by itself. The states work only by
 * scaling the ribbon and its labels, which they find by path from the canvas root, so the object
 * names given in BuildWaveBanner and the paths in BannerController must be changed together.
 */
#include "scenes/td/wave_banner_prefab.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/tower_defence/level_manager.h"
#include "scenes/art/icons.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"

namespace Scenes::TowerDefence {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Under the level's interface (its screens and panels cover it), over the world.
constexpr int BANNER_ORDER = 8;
constexpr float kShowTime = 2.2f;
const Color kRibbon{0.14f, 0.1f, 0.26f, 0.88f};
const Color kRibbonEdge{0.98f, 0.8f, 0.2f, 1};
const Color kSiren{1.0f, 0.36f, 0.3f, 1};

// Springs up from nothing, holds and shrinks away over kShowTime.
engine::AnimationCurve Pop() {
  // With kShowTime at 2.2 the ribbon is full size from 0.3 to 1.85, swells to 1.08 at 2.05 and is
  // gone at 2.2. The keys stay in order only while kShowTime is above 0.65.
  return Art::Through({{0, 0},
                       {0.18f, 1.15f},
                       {0.3f, 1},
                       {kShowTime - 0.35f, 1},
                       {kShowTime - 0.15f, 1.08f},
                       {kShowTime, 0}});
}

AnimationTrack Shown(const std::string& path, bool shown) {
  return (shown ? AnimationTrack::UniformScale(Pop())
                : AnimationTrack::UniformScale(Art::Through({{0, 0}})))
      .At(path);
}

struct BannerControllers {};

std::shared_ptr<const engine::AnimatorController> BannerController() {
  return Art::Once<BannerControllers>([] {
    using TD::LevelManager;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(LevelManager::SECOND_WAVE_TRIGGER);
    c->AddTrigger(LevelManager::LAST_WAVE_TRIGGER);
    // Each state sets all three scales, so no label keeps the size another state gave it. A shown
    // label lies inside the shown ribbon and their scales multiply: at 0.18 it stands at 1.15 x
    // 1.15, about 1.32.
    c->AddState("Hidden", 1, true)
        .AddTrack(Shown("Ribbon", false))
        .AddTrack(Shown("Ribbon/Second", false))
        .AddTrack(Shown("Ribbon/Last", false));
    c->AddState("Second", kShowTime)
        .AddTrack(Shown("Ribbon", true))
        .AddTrack(Shown("Ribbon/Second", true))
        .AddTrack(Shown("Ribbon/Last", false));
    c->AddState("Last", kShowTime)
        .AddTrack(Shown("Ribbon", true))
        .AddTrack(Shown("Ribbon/Second", false))
        .AddTrack(Shown("Ribbon/Last", true));
    // The last wave may cut the second's announcement short; the second starts only from Hidden,
    // so it can't interrupt the last.
    for (const char* from : {"Hidden", "Second"})
      c->AddTransition(from, "Last").IfTrigger(LevelManager::LAST_WAVE_TRIGGER);
    c->AddTransition("Hidden", "Second").IfTrigger(LevelManager::SECOND_WAVE_TRIGGER);
    c->AddTransition("Second", "Hidden").AtExitTime();
    c->AddTransition("Last", "Hidden").AtExitTime();
    return c;
  });
}

engine::Text& Number(RectTransform& ribbon, const char* name, const char* text,
                     const Color& color) {
  engine::Text& label = engine::ui::CreateText(name, ribbon, {520, 200}, text, 150);
  label.SetColor(color);
  label.SetFontStyle(engine::FontStyle::Bold);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

GameObject& BuildWaveBanner(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, WAVE_BANNER_PREFAB);
  canvas.SetSortingOrder(BANNER_ORDER);
  GameObject& root = canvas.GetGameObject();
  if (parent) root.GetTransform().SetParent(parent, false);
  RectTransform& screen = engine::ui::RectOf(root);

  engine::Image& edge = engine::ui::CreateImage("Ribbon", screen, {1080, 250}, kRibbonEdge);
  edge.SetRaycastTarget(false);
  RectTransform& ribbon = *edge.GetRectTransform();
  // Low on the screen, clear of the tower and the monster in the middle and of the top bars.
  ribbon.SetAnchoredPosition({0, -560});
  // The band is 24 shorter than the ribbon behind it, which leaves a 12-unit strip of the edge
  // colour above and below.
  engine::ui::CreateImage("Band", ribbon, {1080, 226}, kRibbon).SetRaycastTarget(false);
  for (float x : {-330.0f, 330.0f}) {
    engine::Image& star = engine::ui::CreateImage(x < 0 ? "StarL" : "StarR", ribbon, {170, 170});
    star.SetSprite(Art::IconSprite(Art::Icon::Star));
    star.SetRaycastTarget(false);
    star.GetRectTransform()->SetAnchoredPosition({x, 0});
  }
  Number(ribbon, "Second", "2/3", kRibbonEdge);
  Number(ribbon, "Last", "3/3", kSiren);
  // Starts at nothing, so that the banner isn't seen before the animator first sets its scale; the
  // band, stars and labels are its children and vanish with it.
  ribbon.GetGameObject().GetTransform().SetLocalScale(engine::Vector3(0));

  root.AddComponent<engine::Animator>(BannerController());
  return root;
}

}  // namespace Scenes::TowerDefence
