/*
 * Assembles the level interface as one canvas: the HUD, the opening overlay, the targets hint, and
 * the time-out, result and quit panels. BuildLevelInterface runs the other builders; BuildHud goes
 * first and fills a small Hud struct, whose pointers the later ones need for their wiring.
 * Components get their references through SetFields by field name, and the animators rely on child
 * names such as "Dial", "Flag" and "Title". The root stays inactive until everything is in place,
 * and the order of creation among siblings decides what is drawn over what.
 */
#include "scenes/city_ui/level_interface_prefab.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "game/city/level/start_game_animation.h"
#include "game/city/level/timer.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stickmens_counter.h"
#include "game/ui/targets_tutorial.h"
#include "scenes/art/icons.h"
#include "scenes/art/sprites.h"
#include "scenes/city_ui/city_figures.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/city_ui/city_ui_animations.h"
#include "scenes/city_ui/navigator_prefab.h"
#include "scenes/city_ui/quit_panel_prefab.h"
#include "scenes/city_ui/result_panels.h"
#include "scenes/city_ui/time_out_panel.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using namespace CityUi;
using namespace UiParts;

namespace {

constexpr int INTERFACE_ORDER = 10;

const Color kClockFace{0.96f, 0.95f, 1, 1};
const Color kElapsed{1, 0.42f, 0.2f, 1};
const Color kAlarm{1, 0.15f, 0.1f, 0.55f};
const Color kToFinish{0.22f, 0.2f, 0.4f, 1};
const Color kToChest{0.45f, 0.35f, 0.12f, 1};
const Color kStickman{1, 1, 1, 1};
const Color kBuilding{0.55f, 0.6f, 0.75f, 1};
const Color kWindow{1, 0.9f, 0.45f, 1};

// A block of flats with lit windows, `height` tall.
RectTransform& BuildingFigure(const std::string& name, RectTransform& parent, float height) {
  RectTransform& figure = engine::ui::CreateElement(name, parent, {height * 0.62f, height});
  Block("Walls", figure, {height * 0.62f, height}, {0, 0}, kBuilding);
  // For a height of 120 the windows are 15.6 square, in columns 14.8 either side of the middle and
  // rows at 36, 12, -12 and -36, so the grid is centred and scales with the building.
  const float w = height * 0.13f;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column)
      Block("Window", figure, {w, w}, {(column - 0.5f) * w * 1.9f, height * (0.3f - row * 0.2f)},
            kWindow);
  return figure;
}

// What BuildHud hands to the later builders. The pointers are null until it has run, and they own
// nothing: the objects belong to the scene.
struct Hud {
  engine::CanvasGroup* panel = nullptr;
  RectTransform* clock = nullptr;
  Game::Timer* timer = nullptr;
};

// The clock: a dial whose ring fills as the countdown goes, the time in its middle, and a red
// glow behind it for the last seconds.
void BuildClock(RectTransform& hud, Hud& out) {
  RectTransform& clock = Place(engine::ui::CreateElement("Clock", hud, {250, 250}), kTopLeft,
                               kCentre, Game::StartGameAnimation::CLOCK_PLACE);
  // Built before the dial so that it lies behind it; at 300 against 250 it shows as a rim 25 wide.
  // It is the dial's sibling, not its child, so each is scaled by its own animator alone.
  Image& alarm = Round("Alarm", clock, 300, kAlarm);
  auto& alarmAnimator = alarm.GetGameObject().AddComponent<engine::Animator>(AlarmController());
  alarm.GetTransform().SetLocalScale(engine::Vector3(0));

  // A child of its own, so the warning throb scales the dial and leaves the scale of the clock
  // object alone.
  RectTransform& dial = engine::ui::CreateElement("Dial", clock, {250, 250});
  Round("Rim", dial, 250, kInk);
  Round("Face", dial, 226, kClockFace);
  // The same size as the face, with the centre disc laid on top: only a ring (226 - 184) / 2 = 21
  // wide is left to show the elapsed part.
  Image& elapsed = Round("Elapsed", dial, 226, kElapsed);
  elapsed.SetType(Image::Type::Filled);
  elapsed.SetFillMethod(Image::FillMethod::Radial360);
  elapsed.SetFillOrigin(2);  // from the top
  elapsed.SetFillClockwise(true);
  elapsed.SetFillAmount(0);
  Round("Centre", dial, 184, kInk);
  engine::Text& time = Label("Time", dial, {184, 90}, "00:49", 50, kText);

  auto& clockAnimator =
      clock.GetGameObject().AddComponent<engine::Animator>(ClockWarningController());
  auto& timer = clock.GetGameObject().AddComponent<Game::Timer>();
  // The timer gets both animators because the dial and the glow run separate controllers, each
  // with its own IS_TIME_OUT flag.
  engine::SetFields(timer, {{"_fillImage", elapsed},
                            {"_timerText", time},
                            {"_animator", clockAnimator},
                            {"_animatorSecond", alarmAnimator}});
  out.clock = &clock;
  out.timer = &timer;
}

// The destruction bar: its stretch to the win mark and its stretch on to the chest, the fill of
// what is destroyed, the mark with its flag and the chest at the end.
void BuildProgressBar(RectTransform& hud) {
  Image& frame = Panel("ProgressBar", hud, {610, 70}, kInk, kPanelEdge, 34);
  RectTransform& bar = Place(*frame.GetRectTransform(), kTopLeft, {0, 0.5f}, {385, -128});
  frame.SetRaycastTarget(false);
  RectTransform& inside = engine::ui::CreateElement("Inside", bar, {0, 0});
  inside.Stretch();
  // On a stretched element the size is a difference from the parent: 22 less each way leaves a
  // border 11 wide and, in the 610 by 70 frame, 588 by 48 inside.
  inside.SetSizeDelta({-22, -22});
  // Both stretches are made with no size, and ProgressBar receives their rects. They come before
  // the fill so that it is drawn over them.
  Image& toFinish = Block("ToFinishLine", inside, {0, 0}, {0, 0}, kToFinish);
  Image& toChest = Block("ToChestLine", inside, {0, 0}, {0, 0}, kToChest);
  Image& fill = Block("Fill", inside, {0, 0}, {0, 0}, kDestroyed);
  fill.GetRectTransform()->Stretch();
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0);

  RectTransform& mark = engine::ui::CreateElement("FinishMark", inside, {12, 40});
  // Fixed in width, stretched in height: the mark is 40 taller than the inside, so it sticks out
  // 20 above and 20 below.
  mark.SetAnchors({0.5f, 0}, {0.5f, 1});
  Block("Line", mark, {12, 0}, {0, 0}, kText).GetRectTransform()->SetAnchors({0.5f, 0}, {0.5f, 1});
  RectTransform& flag = engine::ui::CreateElement("Flag", mark, {60, 60});
  flag.SetAnchors({0.5f, 1}, {0.5f, 1});
  flag.SetAnchoredPosition({0, 34});
  IconImage("Star", flag, Art::Icon::Star, 60);
  auto& reached = mark.GetGameObject().AddComponent<engine::Animator>(FinishReachedController());
  // FinishReachedController has one looping state and no parameter, so enabling the animator is
  // what starts the flag's bounce.
  reached.SetEnabled(false);

  Image& chest = IconImage("Chest", bar, Art::Icon::Chest, 112);
  Place(*chest.GetRectTransform(), kRight, kCentre, {0, 4});
  auto& progress = bar.GetGameObject().AddComponent<UI::ProgressBar>();
  engine::SetFields(progress, {{"_fillMask", fill},
                               {"_finishMark", mark},
                               {"_toFinishLine", *toFinish.GetRectTransform()},
                               {"_toChestLine", *toChest.GetRectTransform()},
                               {"_progressAnimation", reached}});
}

// A tally: a figure and its number on a small panel.
template <class Counter>
void BuildTally(RectTransform& hud, const std::string& name, float x, const Color& color) {
  // `Counter` must have fields named _text and _animation. `x` is the panel's left edge, as the
  // pivot is on the left: at 240 wide, the tallies at 385 and 655 stand 30 apart.
  Image& panel = Panel(name, hud, {240, 96}, kPanel, kPanelEdge, 40);
  RectTransform& rect = Place(*panel.GetRectTransform(), kTopLeft, {0, 0.5f}, {x, -236});
  panel.SetRaycastTarget(false);
  StickmanFigure("Figure", rect, 74, color).SetAnchoredPosition({-70, 0});
  engine::Text& count = Label("Count", rect, {130, 80}, "0", 56, color);
  count.SetAlignment(engine::TextAnchor::MiddleRight);
  count.GetRectTransform()->SetAnchoredPosition({40, 0});
  auto& pop = rect.GetGameObject().AddComponent<engine::Animator>(PopController());
  engine::SetFields(rect.GetGameObject().AddComponent<Counter>(),
                    {{"_text", count}, {"_animation", pop}});
}

void BuildHud(RectTransform& root, Hud& out) {
  RectTransform& hud = engine::ui::CreateElement("GamePanel", root, {0, 0});
  hud.Stretch();
  // One group covers the whole HUD, so the targets hint and the time-out panel need only this
  // pointer to act on all of it.
  out.panel = &hud.GetGameObject().AddComponent<engine::CanvasGroup>();
  // A shade under the top row keeps it readable over a bright city; the clock comes back after
  // it (StartGameAnimation::CLOCK_SIBLING_INDEX).
  Image& shade = Block("TopShade", hud, {0, 320}, {0, 0}, kShade);
  shade.GetRectTransform()->SetAnchors({0, 1}, {1, 1});
  shade.GetRectTransform()->SetPivot({0.5f, 1});
  BuildClock(hud, out);
  BuildProgressBar(hud);
  BuildTally<UI::StickmensCounter>(hud, "StickmenTally", 385, kStickman);
  BuildTally<UI::GoldStickmensCounter>(hud, "GoldTally", 655, kGold);
  BuildCoinCounter(hud);
}

// The opening: the clock big in the middle under the title, then off to its corner. On the
// first level a hint on steering comes in if the player has not tapped within a few seconds.
engine::GameObject& BuildStartOverlay(RectTransform& root, const Hud& hud) {
  RectTransform& overlay = engine::ui::CreateElement("StartOverlay", root, {0, 0});
  overlay.Stretch();
  RectTransform& title = engine::ui::CreateElement("Title", overlay, {1000, 140}, {0, 430});
  // The same text and key as the label after it, so change both together. Made first, it lies
  // behind, shifted by 6 and -8.
  Label("Shadow", title, {1000, 140}, "DESTROY THE CITY!", 84, {0, 0, 0, 0.6f}, "DESTROY_THE_CITY")
      .GetRectTransform()
      ->SetAnchoredPosition({6, -8});
  Label("Text", title, {1000, 140}, "DESTROY THE CITY!", 84, kGold, "DESTROY_THE_CITY");
  // An empty marker for the clock's opening place and size: at a scale of 1.7 a clock 250 wide
  // measures 425.
  RectTransform& clockStart = engine::ui::CreateElement("ClockStart", overlay, {0, 0}, {0, 170});
  clockStart.GetTransform().SetLocalScale(engine::Vector3(1.7f));

  Image& tutorial = Panel("Tutorial", overlay, {820, 300}, {1, 1, 1, 0.96f}, kPanelEdge, 50);
  tutorial.SetRaycastTarget(false);
  RectTransform& tutorialRect = *tutorial.GetRectTransform();
  tutorialRect.SetAnchoredPosition({0, -280});
  IconImage("Hand", tutorialRect, Art::Icon::Hand, 150, {-290, 0});
  engine::Text& hint = Label("Text", tutorialRect, {560, 240},
                             "Drag anywhere to steer your monster!", 50, kInk, "TUTORIAL_MOVE");
  hint.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  hint.GetRectTransform()->SetAnchoredPosition({90, 0});
  // The overlay's state machine only scales this panel; it also has to be activated before its
  // pop-in can be seen.
  tutorial.GetGameObject().SetActive(false);

  // The controller's cues look for StartGameAnimation on the animated object, so both components
  // have to sit on the overlay.
  auto& animator = overlay.GetGameObject().AddComponent<engine::Animator>(StartOverlayController());
  auto& start = overlay.GetGameObject().AddComponent<Game::StartGameAnimation>();
  engine::SetFields(start, {{"_animator", animator},
                            {"_clock", *hud.clock},
                            {"_timer", *hud.timer},
                            {"_clockStartPosition", clockStart},
                            {"_tutorialPanel", tutorial.GetGameObject()}});
  // Waits for the targets hint.
  overlay.GetGameObject().SetActive(false);
  return overlay.GetGameObject();
}

// One line of the targets hint: what it is and its name.
void TargetRow(RectTransform& card, float y, RectTransform& (*figure)(RectTransform&),
               const char* text, const char* key, const Color& color) {
  // `figure` is a plain function pointer, so the lambdas passed in cannot capture anything; they
  // fix their own sizes and colours. The figure returned is then moved to the row's left end.
  RectTransform& row = engine::ui::CreateElement("Target", card, {700, 130}, {0, y});
  Place(figure(row), kLeft, kCentre, {80, 0});
  engine::Text& name = Label("Name", row, {520, 100}, text, 56, color, key);
  name.SetAlignment(engine::TextAnchor::MiddleLeft);
  name.GetRectTransform()->SetAnchoredPosition({90, 0});
}

// What to destroy, shown over the hidden interface on the first level.
void BuildTargetsHint(RectTransform& root, const Hud& hud, engine::GameObject& startOverlay) {
  RectTransform& hint = engine::ui::CreateElement("TargetsHint", root, {0, 0});
  hint.Stretch();
  Image& backdrop = Block("Backdrop", hint, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
  backdrop.GetRectTransform()->Stretch();
  backdrop.SetRaycastTarget(true);  // the city waits behind it

  Image& card = Panel("Card", hint, {880, 1020}, kCard, kGold, 70);
  card.SetRaycastTarget(false);
  RectTransform& cardRect = *card.GetRectTransform();
  Label("Title", cardRect, {800, 110}, "Your targets", 76, kGold, "TARGETS_TITLE")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 400});
  // Rows are 130 high and 150 apart (230, 80, -70), which leaves 20 between them.
  TargetRow(
      cardRect, 230,
      [](RectTransform& row) -> RectTransform& { return BuildingFigure("Building", row, 120); },
      "Buildings", "BUILDINGS", kText);
  TargetRow(
      cardRect, 80,
      [](RectTransform& row) -> RectTransform& {
        return StickmanFigure("Stickman", row, 120, kStickman);
      },
      "Stickmen", "STICKMEN", kText);
  TargetRow(
      cardRect, -70,
      [](RectTransform& row) -> RectTransform& {
        return StickmanFigure("GoldStickman", row, 120, kGold);
      },
      "Gold stickmen", "GOLD_STICKMEN", kGold);
  engine::Text& goal =
      Label("Goal", cardRect, {780, 130}, "Destroy enough of the city before the time runs out!",
            44, kText, "TUTORIAL_TARGETS");
  goal.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  goal.GetRectTransform()->SetAnchoredPosition({0, -215});

  engine::Button& go = FaceButton("StartButton", cardRect, {560, 150}, kGo, 70);
  RectTransform& goRect = engine::ui::RectOf(go.GetGameObject());
  goRect.SetAnchoredPosition({0, -385});
  Label("Label", goRect, {520, 120}, "Tap to start", 64, kText, "TAP_TO_START");

  auto& tutorial = hint.GetGameObject().AddComponent<UI::TargetsTutorial>();
  engine::SetFields(tutorial, {{"_gamePanel", *hud.panel}, {"_startAnim", startOverlay}});
  go.OnClick.Subscribe(engine::Bound(tutorial, &UI::TargetsTutorial::Skip));
}

}  // namespace

engine::GameObject& BuildLevelInterface(engine::Scene& scene, engine::Transform* parent) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, LEVEL_INTERFACE_PREFAB);
  canvas.SetSortingOrder(INTERFACE_ORDER);
  engine::GameObject& root = canvas.GetGameObject();
  // Built asleep: every component has its fields before it comes alive, even in a live scene.
  root.SetActive(false);
  // Passing false keeps the canvas's local placement under the new parent instead of its world
  // one. With a null parent it stays where CreateCanvas put it.
  if (parent) root.GetTransform().SetParent(parent, false);
  RectTransform& rect = engine::ui::RectOf(root);
  Hud hud;
  // First, because the builders below read the panel, clock and timer it stores in `hud`.
  BuildHud(rect, hud);
  // Built inside the HUD's group, so the navigator is hidden along with it.
  BuildNavigator(engine::ui::RectOf(hud.panel->GetGameObject()));
  engine::GameObject& overlay = BuildStartOverlay(rect, hud);
  // Comes after the overlay it refers to, and is therefore also drawn over it.
  BuildTargetsHint(rect, hud, overlay);
  BuildTimeOutPanel(rect, *hud.panel);
  BuildWinPanel(rect);
  BuildFailPanel(rect);
  // The quit panel is an argument of this call, so it exists before the pause button is made. The
  // button goes into the HUD's group, while the quit panel is given the root and so does not
  // depend on that group.
  BuildPauseButton(engine::ui::RectOf(hud.panel->GetGameObject()), BuildQuitPanel(rect));
  // Children switched off above, such as the start overlay, stay off when the root wakes.
  root.SetActive(true);
  return root;
}

}  // namespace Scenes
