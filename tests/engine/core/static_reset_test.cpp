#include "engine/core/static_reset.h"

#include <gtest/gtest.h>

namespace {

// A facade as the game writes one: its state and, next to it, the member that joins its reset.
class CountingFacade {
 public:
  static void Reset() { ++resets; }
  static inline int resets = 0;

 private:
  static inline const engine::StaticReset _staticReset{&Reset};
};

TEST(StaticResetTest, ResetAllRunsTheResetOfEveryFacadeThatJoined) {
  const int before = CountingFacade::resets;
  engine::StaticReset::ResetAll();
  EXPECT_EQ(CountingFacade::resets, before + 1);
  engine::StaticReset::ResetAll();
  EXPECT_EQ(CountingFacade::resets, before + 2);
}

}  // namespace
