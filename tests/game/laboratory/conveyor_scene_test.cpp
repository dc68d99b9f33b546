/*
 * Runs the real laboratory scene and checks the belt that carries the ingredients: which ones are
 * on it, when it stands still or loops, how new ones are presented and badged, and what the
 * new-mix offer puts in the machine. The tests save progress first and then call OpenLab, so that
 * the scene opens on it. For the layout test, the fixture's helpers trim world boxes to what the
 * housings leave in sight and project the rest onto the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/headless_render/headless_render_backend.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/tutorial.h"
#include "lab_scene_fixture.h"

namespace {

class ConveyorSceneTest : public LabSceneTest {
 protected:
  // The x ranges (world) the belt's housings cover: what lies there is out of sight.
  std::vector<std::pair<float, float>> Housings() {
    std::vector<std::pair<float, float>> covered;
    for (const char* name : {"ConveyorFrame/LeftHousing", "ConveyorFrame/RightHousing"}) {
      engine::GameObject* housing = world.GetWorld().Find(name);
      // A housing that is not found covers nothing, so InSight then leaves that side of a box
      // untrimmed.
      if (!housing) continue;
      // Starts inside out, so the first renderer sets both ends and the others can only widen the
      // range.
      float lo = 1e9f, hi = -1e9f;
      for (engine::Renderer* r : housing->GetComponentsInChildren<engine::Renderer>()) {
        lo = std::min(lo, r->WorldBounds().Min().x);
        hi = std::max(hi, r->WorldBounds().Max().x);
      }
      covered.emplace_back(lo, hi);
    }
    return covered;
  }

  // The part of a world box the housings leave in sight; nullopt when none of it is.
  std::optional<engine::Bounds> InSight(const engine::Bounds& box) {
    engine::Vector3 lo = box.Min(), hi = box.Max();
    // Only x is trimmed, against the inner edge of each housing. With a right housing that starts
    // at 0.010, a box from 0.008 to 0.012 keeps 0.008 to 0.010.
    for (auto [from, to] : Housings()) {
      if (from > 0) hi.x = std::min(hi.x, from);  // the right housing's opening
      if (to < 0) lo.x = std::max(lo.x, to);      // the left one's
    }
    // Equal ends leave no width, so a box that just disappears behind a housing counts as out of
    // sight.
    if (lo.x >= hi.x) return std::nullopt;
    return engine::Bounds::FromMinMax(lo, hi);
  }

  // Projects all eight corners, since after projection any of them may be the outermost. The bits
  // of the index pick the low or high end of x, y and z: 5 is binary 101 and takes high x, low y
  // and high z.
  ScreenRect OnScreen(const engine::Bounds& box) {
    ScreenRect r;
    const engine::Vector3 lo = box.Min(), hi = box.Max();
    for (int i = 0; i < 8; ++i)
      r.Add(ScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return r;
  }
  using LabSceneTest::OnScreen;

  // Every item on the belt is on the screen as far as it is in sight, and every badge that shows
  // is wholly in sight and on the screen.
  void ExpectNothingCutByTheScreensEdge(const std::string& when) {
    const engine::Vector2 screen = engine::Screen::Size(&world.GetWorld());
    for (const auto& ingradient : conveyor->Opened()) {
      if (!ingradient->ItemParent()->GetGameObject().ActiveInHierarchy()) continue;
      const engine::Bounds item = ingradient->GetComponent<engine::BoxCollider>()->GetBounds();
      // An item wholly behind a housing has no visible part and cannot be cut by the screen's
      // edge, so it is not checked.
      if (const auto seen = InSight(item)) {
        EXPECT_TRUE(OnScreen(*seen).Inside(screen))
            << ingradient->ID() << " at " << OnScreen(*seen) << ", " << when;
      }

      engine::GameObject* badge = ingradient->NewPanel();
      // A badge may be shrunk to nothing while its object stays active, so the scale is looked at
      // as well.
      if (!badge->ActiveInHierarchy() || badge->GetTransform().LocalScale().x < 1e-9f) continue;
      engine::Vector3 corners[4];
      badge->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
      // Turns the four corners into an upright box that InSight and OnScreen accept, whichever way
      // the badge is turned.
      engine::Vector3 lo = corners[0], hi = corners[0];
      for (const engine::Vector3& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      const engine::Bounds box = engine::Bounds::FromMinMax(lo, hi);
      const auto seen = InSight(box);
      // InSight trims x only, so comparing widths is enough: any loss beyond rounding means that
      // part of the badge is covered, and no result means all of it is.
      EXPECT_TRUE(seen && seen->Size().x > box.Size().x - 1e-6f)
          << ingradient->ID() << "'s badge reaches into a housing, " << when;
      EXPECT_TRUE(OnScreen(box).Inside(screen))
          << ingradient->ID() << "'s badge at " << OnScreen(box) << ", " << when;
    }
  }

  // Positions come in the order of Opened(), so the same index is the same ingredient in two
  // calls, which the looping test relies on.
  std::vector<float> BeltX() {
    std::vector<float> xs;
    for (const auto& i : conveyor->Opened()) xs.push_back(i->ItemParent()->LocalPosition().x);
    return xs;
  }
};

TEST_F(ConveyorSceneTest, FourIngradientsStandStillInARowCentredOnTheBelt) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 4);  // fangs, fire, stone and ice
  OpenLab();
  ASSERT_EQ(conveyor->Opened().size(), 4u);
  EXPECT_FALSE(conveyor->NeedMoving());
  // Neighbours stand 0.003 apart around zero: item k is at (k - 1.5) x 0.003, which gives -0.0045
  // for the first and 0.0045 for the last.
  const std::vector<float> expected = {-0.0045f, -0.0015f, 0.0015f, 0.0045f};
  // The second that passes before reading shows that the row stays put as well as starting in
  // place.
  world.StepSeconds(1.0f);
  const std::vector<float> xs = BeltX();
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(xs[k], expected[k], 1e-7f) << k;
  EXPECT_EQ(conveyor->Opened()[0]->ID(), "fangs") << "in authored order";
  for (const char* id : {"bone", "slime", "crystal", "mushroom"})
    EXPECT_FALSE(Find(id)->ItemParent()->GetGameObject().ActiveSelf()) << id << " is not obtained";
}

TEST_F(ConveyorSceneTest, FiveIngradientsLoopAndWrapRoundToTheLeft) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 5);  // bone joins
  OpenLab();
  ASSERT_EQ(conveyor->Opened().size(), 5u);
  ASSERT_TRUE(conveyor->NeedMoving());
  EXPECT_NEAR(conveyor->ConvLength(), 5 * Conveyor::MOVE_SPACE, 1e-7f);

  // Laid out from the right end, MOVE_SPACE apart; then every item moves right at SPEED.
  const std::vector<float> start = BeltX();
  const auto material = world.GetWorld()
                            .Find("ConveyorFrame/Surface")
                            ->GetComponent<engine::MeshRenderer>()
                            ->SharedMaterial();
  const float offset0 = material->MainTextureOffset().y;
  const float seconds = 2.0f;  // long enough for the first item to wrap
  world.StepSeconds(seconds);
  const float moved = seconds * Conveyor::SPEED;
  const std::vector<float> now = BeltX();
  int wrapped = 0;
  for (std::size_t k = 0; k < now.size(); ++k) {
    float expected = start[k] + moved;
    // An item past the right end goes back by one whole belt length, which keeps its distance to
    // the others unchanged.
    if (expected > Conveyor::CONV_MAX_X) {
      expected -= conveyor->ConvLength();
      ++wrapped;
    }
    // Positions advance frame by frame, so up to two frames of travel are allowed as a difference
    // from the exact distance.
    EXPECT_NEAR(now[k], expected,
                2 * Conveyor::SPEED * engine::testing::TestWorld::kDefaultFrameTime)
        << k;
    EXPECT_LE(now[k], Conveyor::CONV_MAX_X);
    const bool shown = conveyor->Opened()[k]->ItemParent()->GetGameObject().ActiveSelf();
    // Both ends count, hence the absolute value: an item that has wrapped round to the far left
    // stays hidden until it reaches the visible stretch.
    EXPECT_EQ(shown, std::fabs(now[k]) <= Conveyor::CONV_MAX_X) << "hidden beyond the belt's ends";
  }
  EXPECT_EQ(wrapped, 1) << "the item that left on the right came back on the left";
  EXPECT_NE(material->MainTextureOffset().y, offset0) << "the belt's surface runs";
}

TEST_F(ConveyorSceneTest, TappingABadgedIngradientRemovesTheBadgeForGood) {
  CompleteTutorials();
  OpenLab();
  engine::GameObject* badge = Find("fire")->NewPanel();
  ASSERT_TRUE(badge->ActiveSelf());
  TapIngradient("fire");
  world.StepSeconds(0.3f);
  EXPECT_FALSE(badge->ActiveSelf());
  // The tap is saved under the ingredient's own key, which is what keeps the badge away on the
  // next visit.
  EXPECT_TRUE(SaveManager::GetBool(SaveKeys::INGRADIENT_IS_USED.For("fire"), false));
  EXPECT_TRUE(Find("fangs")->NewPanel()->ActiveSelf()) << "the other keeps its badge";

  OpenLab();  // the next visit
  // Looked up again, because the pointer above belongs to the earlier visit.
  EXPECT_FALSE(Find("fire")->NewPanel()->ActiveSelf());
  EXPECT_TRUE(Find("fangs")->NewPanel()->ActiveSelf());
}

TEST_F(ConveyorSceneTest, NewIngradientsArePresentedOneByOneThenTheTutorialPointsAtTheStone) {
  SaveManager::SetBool(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL.name, true);  // stone is obtained
  OpenLab();
  world.StepSeconds(0.6f);  // the entrance starts the presentation
  auto* panel = world.GetWorld().FindObjectOfType<Labaratory::NewIngradientAnimation>();
  ASSERT_NE(panel, nullptr) << "the panel is up";
  // The stone is marked as shown while the panel is still up, so the mark does not wait for the
  // player to close it.
  EXPECT_TRUE(SaveManager::GetBool(SaveKeys::INGRADIENT_SHOWED.For("stone"), false));
  engine::Transform* name = panel->GetTransform().Find("Window/Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetGameObject().GetComponent<engine::Text>()->GetText(), "STONE");
  EXPECT_TRUE(Conveyor::IsShowingNewIngradientAnim());

  TapButton("Backdrop");
  world.StepSeconds(0.6f);
  // Closing only deactivates the panel, which is why the pointer can still be asked here.
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "closed";
  EXPECT_FALSE(Conveyor::IsShowingNewIngradientAnim()) << "fangs and fire are never presented";
  world.StepSeconds(0.6f);
  engine::Transform* finger = Find("stone")->ItemParent()->Find("Finger");
  ASSERT_NE(finger, nullptr);
  engine::GameObject* stoneFinger = &finger->GetGameObject();
  EXPECT_TRUE(stoneFinger->ActiveSelf()) << "the new-ingredient tutorial points at the stone";

  TapIngradient("stone");
  EXPECT_FALSE(::Tutorial::NewIngradientMixTutorial()) << "its first tap completes it";
  EXPECT_FALSE(stoneFinger->ActiveSelf());
}

TEST_F(ConveyorSceneTest, NothingToPresentEndsTheChainAtOnce) {
  CompleteTutorials();
  SaveManager::SetBool(SaveKeys::INGRADIENT_SHOWED.For("stone"), true);
  OpenLab();
  // Started by hand, so the result can be checked at once without waiting for the entrance.
  conveyor->TryShowNewIngradient(0);
  EXPECT_FALSE(Conveyor::IsShowingNewIngradientAnim());
  EXPECT_EQ(world.GetWorld().FindObjectOfType<Labaratory::NewIngradientAnimation>(), nullptr);
}

TEST_F(ConveyorSceneTest, NewMixOfferPutsTheSecondPairInWhenTheFirstIsNotObtained) {
  CompleteTutorials();
  SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, 4);  // fangs, fire, stone, ice
  // Only the Yeti is left to discover: its first pair needs a claw, its second is ice + fangs.
  for (const char* made : {"Dragon", "Golem", "Gargoyle"})
    SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For(made), true);
  OpenLab();
  auto* offer = world.GetWorld().FindObjectOfType<Labaratory::NewMix>();
  ASSERT_NE(offer, nullptr);
  // Tried once too early on purpose: -1 stands for no offer, and the call has to be repeated after
  // the advert is ready.
  offer->TryShow();
  EXPECT_EQ(offer->Offered(), -1) << "no advert ready yet: no offer";
  ASSERT_TRUE(StepUntil([] { return Core::Services::RewardedAdService::IsRewardedReady(); }, 3.0f));
  offer->TryShow();
  // The offer is an index into the monster list; 3 is the Yeti, the same entry that is polled
  // below.
  ASSERT_EQ(offer->Offered(), 3);
  world.StepSeconds(0.5f);

  TapButton("LabaratoryCanvas/NewMix/Card");
  // The advert has to run and the mix has to finish before the monster opens, hence the long
  // limit.
  ASSERT_TRUE(StepUntil([] { return MonstersDB::Current().monsters()[3].IsOpened(); }, 8.0f));
  world.StepSeconds(SETTLE_TIME);
  EXPECT_EQ(Slot(0), "ice");
  EXPECT_EQ(Slot(1), "fangs");
  EXPECT_EQ(Monitor(), "Yeti") << "the monitor already names it";
  EXPECT_EQ(offer->Offered(), -1);
}

// The still row of four and a looping belt of seven, on a 9:16 phone, a taller one and in a
// landscape window: items enter and leave through the belt's housings, badges shrink away before
// they reach them, and nothing is cut by the screen's edge.
TEST_F(ConveyorSceneTest, NothingOnTheBeltIsCutByTheScreensEdge) {
  for (const engine::Vector2 screen :
       {engine::Vector2(540, 960), engine::Vector2(540, 1170), engine::Vector2(1280, 720)}) {
    for (int level : {4, 7}) {
      SCOPED_TRACE(testing::Message()
                   << "level " << level << " on " << screen.x << " x " << screen.y);
      CompleteTutorials();
      SaveManager::SetInt(SaveKeys::CURRENT_LEVEL.name, level);
      // The size is set before the scene opens, so the camera and the interface are laid out for
      // this screen from the start.
      engine::HeadlessBackendOf(world.GetWorld())->SetSurfaceSize(screen);
      OpenLab();
      // Samples about 120 moments, 0.1 s apart, so that items are seen entering, crossing and
      // leaving. HasFailure stops at the first bad moment, and as it stays true for the rest of
      // the test, the remaining sizes and levels are not sampled either.
      for (float t = 0; t < 12.0f && !HasFailure(); t += 0.1f) {
        ExpectNothingCutByTheScreensEdge(std::to_string(t) + " s in");
        world.StepSeconds(0.1f);
      }
    }
  }
}

}  // namespace
