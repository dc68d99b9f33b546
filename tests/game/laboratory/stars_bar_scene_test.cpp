/*
 * Opens the laboratory with a given number of earned and already shown stars, then samples the bar
 * at the start, just before 1.2 s and after a further 1.5 s. The saved count of shown stars has to
 * keep pace with what appears, and the siren and its alert depend on the total, not on whether a
 * star is new.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/audio/audio_player.h"
#include "game/laboratory/stars_bar.h"
#include "game/progress/td_info.h"
#include "lab_scene_fixture.h"

namespace {

// The star bar on a return to the laboratory: stars shown before stand at once, new ones pop in
// 0.5 s apart after a second, and three stars sound the siren.
struct StarsCase {
  const char* name;
  int stars;
  int showedBefore;
  int shownAt1200ms;
  bool siren;
};

class StarsBarSceneTest : public LabSceneTest, public ::testing::WithParamInterface<StarsCase> {
 protected:
  float StarScale(int i) {
    engine::GameObject* star =
        world.GetWorld().Find("LabaratoryCanvas/TDStars/Star" + std::to_string(i));
    // A missing or hidden star counts as scale 0, so one number tells both whether it is there and
    // how far it has grown.
    return star && star->ActiveInHierarchy() ? star->GetTransform().LocalScale().x : 0.0f;
  }
  bool SirenPlays() {
    // A player can still be listed after it has become free, so finding one is not enough.
    for (auto* player : Core::Audio::AudioController::FindPlayers(TD::Bar::StarsBar::ALARM_SOUND))
      if (!player->IsFree()) return true;
    return false;
  }
  bool AlertShown() {
    engine::GameObject* alert = world.GetWorld().Find("LabaratoryCanvas/TDStars/Alert");
    return alert && alert->ActiveInHierarchy();
  }
};

TEST_P(StarsBarSceneTest, NewStarsPopInOneByOneAndThreeSoundTheSiren) {
  const StarsCase& c = GetParam();
  CompleteTutorials();
  TDInfo::SetStars(c.stars);
  TDInfo::SetShowedStars(c.showedBefore);
  OpenLab();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(StarScale(i), i < c.showedBefore ? 1.0f : 0.0f) << i;

  // The first new star is due at 1.0 s and the second at 1.5 s, so TwoNew has gone from 0 to 1
  // here and reaches 2 in the next stretch.
  world.StepSeconds(1.2f - 2 * engine::testing::TestWorld::kDefaultFrameTime);
  EXPECT_EQ(TDInfo::ShowedStars(), c.shownAt1200ms);
  world.StepSeconds(1.5f);
  EXPECT_EQ(TDInfo::ShowedStars(), c.stars);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(StarScale(i), i < c.stars ? 1.0f : 0.0f, 1e-4f) << i;
  EXPECT_EQ(SirenPlays(), c.siren);
  EXPECT_EQ(AlertShown(), c.siren);
}

INSTANTIATE_TEST_SUITE_P(Stars, StarsBarSceneTest,
                         ::testing::Values(StarsCase{"TwoNew", 2, 0, 1, false},
                                           StarsCase{"ThirdNew", 3, 2, 3, true},
                                           StarsCase{"AllShownBefore", 3, 3, 3, true},
                                           StarsCase{"None", 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
