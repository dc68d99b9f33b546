/*
 * Builds the layer of crowd pointers: a stretched object with the Navigator component, an inset
 * frame it is given as its area, and one inactive pointer it is given as a template. The pointer
 * is wired to its own GroupNavigator before the navigator receives it, so a copy starts from a
 * complete set of parts.
 */
#include "scenes/city_ui/navigator_prefab.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::RectTransform;
using namespace UiParts;

namespace {

UI::Navigator::GroupNavigator& BuildPointer(RectTransform& navigator) {
  RectTransform& pointer = engine::ui::CreateElement("GroupNavigator", navigator, {130, 130});
  auto& alpha = pointer.GetGameObject().AddComponent<engine::CanvasGroup>();
  // Starts invisible through the group, which covers the badge, tip, figure and count at once, and
  // lets taps through to what lies below.
  alpha.SetAlpha(0);
  alpha.SetBlocksRaycasts(false);
  // An empty holder centred on the badge, with the tip off its centre: turning it swings the tip
  // round the rim while the figure and count stay upright. The tip's corner reaches about 98 from
  // the centre, 33 beyond the rim's radius of 65.
  RectTransform& arrow = engine::ui::CreateElement("Arrow", pointer, {130, 130});
  Block("Tip", arrow, {56, 56}, {0, 58}, kGold, 45);
  Round("Rim", pointer, 130, kGold);
  Round("Badge", pointer, 112, kInk);
  StickmanFigure("Figure", pointer, 44, kText).SetAnchoredPosition({0, 26});
  engine::Text& count = Label("Count", pointer, {110, 56}, "0", 44, kText);
  count.GetRectTransform()->SetAnchoredPosition({0, -22});
  auto& element = pointer.GetGameObject().AddComponent<UI::Navigator::GroupNavigator>();
  engine::SetFields(element, {{"_rect", pointer},
                              {"_arrow", arrow.GetGameObject()},
                              {"_textCount", count},
                              {"_alpha", alpha}});
  pointer.GetGameObject().SetActive(false);  // the template
  return element;
}

}  // namespace

UI::Navigator::Navigator& BuildNavigator(RectTransform& hud) {
  RectTransform& navigator = engine::ui::CreateElement("Navigator", hud, {0, 0});
  navigator.Stretch();
  RectTransform& frame = engine::ui::CreateElement("Frame", navigator, {0, 0});
  frame.Stretch();
  // Half of each inset goes to each side: on a 1080 x 1920 canvas the frame is 860 x 1220, 110
  // from the sides and 350 from the top and bottom.
  frame.SetSizeDelta({-NAVIGATOR_INSET_X, -NAVIGATOR_INSET_Y});
  UI::Navigator::GroupNavigator& pointer = BuildPointer(navigator);
  auto& component = navigator.GetGameObject().AddComponent<UI::Navigator::Navigator>();
  engine::SetFields(component, {{"_parent", frame}, {"_navigatorElement", pointer}});
  return component;
}

}  // namespace Scenes::CityUi
