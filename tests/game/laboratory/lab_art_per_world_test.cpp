// The laboratory's own made-once things (its animation state machines and monster card pictures)
// belong to the world they were made in, like the art kit's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/testing/test_world.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_models.h"

namespace Scenes::Lab {
namespace {

TEST(LabArtPerWorldTest, StateMachinesAndCardsAreSharedInTheirWorldAndGoWithIt) {
  struct Maker {
    const char* name;
    std::function<std::shared_ptr<const void>()> make;
  };
  const Maker makers[] = {
      {"slot light", [] { return SlotLightController(); }},
      {"presentation", [] { return PresentationController(); }},
      {"finger", [] { return FingerController(0.1f); }},
      {"card picture", [] { return MonsterCardPicture("Dragon"); }},
  };
  for (const Maker& maker : makers) {
    SCOPED_TRACE(maker.name);
    std::weak_ptr<const void> first;
    {
      engine::testing::TestWorld world;
      first = maker.make();
      EXPECT_EQ(maker.make(), first.lock());
    }
    EXPECT_TRUE(first.expired());
  }
  engine::testing::TestWorld world;
  EXPECT_NE(FingerController(0.1f).get(), FingerController(30.0f).get())
      << "one finger per amplitude";
  EXPECT_NE(MonsterCardPicture("Dragon").get(), MonsterCardPicture("Golem").get());
}

}  // namespace
}  // namespace Scenes::Lab
