/*
 * Pins the easing curves to known values and checks their shared limits and their names. A table
 * feeds one parameterised test with points inside the curves, while two plain tests loop over the
 * enum by number, which relies on its values running from 0 to kEaseCount - 1 without gaps.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKeyPoints) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.75f, 0.984375f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
        EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
        EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.5f, 0.5f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(ease)));
    // Compared exactly, because a plain formula can miss the ends: 2^(10t - 10) is about 0.001 at
    // t = 0, not 0.
    EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(engine::EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::EaseValue(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, NamesRoundTripAndAcceptLooseSpelling) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
  }
  // Case and separators do not matter in a name, but an unknown name gives nullopt instead of the
  // default ease.
  EXPECT_EQ(engine::EaseFromName("in-out-sine"), Ease::InOutSine);
  EXPECT_EQ(engine::EaseFromName("OUT_QUAD"), Ease::OutQuad);
  EXPECT_EQ(engine::EaseFromName("Wobble"), std::nullopt);
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
