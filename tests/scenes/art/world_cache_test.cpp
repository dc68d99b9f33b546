// The art kit keeps what it makes in the world it was made in: shared there, gone with it, and a
// new world starts with nothing of the last one's.

#include "scenes/art/world_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/testing/test_world.h"
#include "scenes/art/icons.h"
#include "scenes/art/materials.h"
#include "scenes/art/sprites.h"
#include "scenes/art/unit_meshes.h"

namespace Scenes::Art {
namespace {

using engine::Color;
using Made = std::shared_ptr<const void>;

// Made can hold a pointer to a thing of whatever type, so one list serves materials, meshes and
// sprites, and comparing two of them compares identity and not looks.
struct Maker {
  const char* name;
  std::function<Made()> make;
};

const Color kRed{0.9f, 0.2f, 0.1f, 1};

// The list holds functions and not finished things, because each has to be made in the world that
// is current when the test calls it.
std::vector<Maker> KitMakers() {
  return {
      {"Flat", [] { return Flat(kRed); }},
      {"Glowing", [] { return Glowing(kRed, 0.3f); }},
      {"SeeThrough", [] { return SeeThrough(kRed); }},
      {"Light", [] { return Light(kRed); }},
      {"Hologram", [] { return HologramPaint()(kRed); }},
      {"UnitMesh", [] { return UnitMesh(Shape::Capsule); }},
      {"RoundedBox", [] { return RoundedBox(40, 20, 8); }},
      {"Disc", [] { return Disc(); }},
      {"ShapeSprite", [] { return ShapeSprite(engine::BillboardShape::Disc); }},
      {"IconSprite", [] { return IconSprite(Icon::Coin); }},
  };
}

TEST(WorldCacheTest, KitThingsAreSharedInTheirWorldAndGoWithIt) {
  for (const Maker& maker : KitMakers()) {
    SCOPED_TRACE(maker.name);
    // A weak pointer watches without owning, so it cannot itself keep the thing alive.
    std::weak_ptr<const void> first;
    {
      engine::testing::TestWorld world;
      // Declared after the world, so it is released before the world goes; what is left to own the
      // thing is then the world's cache.
      const Made made = maker.make();
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(maker.make(), made) << "made once per world";
      first = made;
    }
    EXPECT_TRUE(first.expired()) << "nothing outlives the world it was made in";

    engine::testing::TestWorld next;
    // The new thing is not compared with the first, whose memory may have been used again for it.
    const Made again = maker.make();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(maker.make(), again);
  }
}

TEST(WorldCacheTest, EachLookGetsItsOwn) {
  // Without a world each call makes a new thing, and the cases below would differ whatever their
  // looks.
  engine::testing::TestWorld world;
  const Color blue{0.1f, 0.2f, 0.9f, 1};
  struct Case {
    const char* differ;
    Made a, b;
  };
  // Each pair changes one trait. Both things are held at once, so different looks cannot share an
  // address by chance.
  const Case cases[] = {
      {"colour", Flat(kRed), Flat(blue)},
      {"opacity", Flat(kRed), Flat({kRed.r, kRed.g, kRed.b, 0.5f})},
      {"glow", Glowing(kRed, 0.3f), Glowing(kRed, 0.6f)},
      {"lighting", SeeThrough(kRed, true), SeeThrough(kRed, false)},
      {"kind of material", Flat(kRed), Light(kRed)},
      {"shape", UnitMesh(Shape::Box), UnitMesh(Shape::Sphere)},
      {"corner", RoundedBox(40, 20, 8), RoundedBox(40, 20, 6)},
      {"icon", IconSprite(Icon::Star), IconSprite(Icon::StarEmpty)},
      {"billboard shape", ShapeSprite(engine::BillboardShape::Disc),
       ShapeSprite(engine::BillboardShape::SoftDisc)},
  };
  for (const Case& c : cases) EXPECT_NE(c.a, c.b) << "differ in " << c.differ;
}

TEST(WorldCacheTest, WithoutAWorldNothingIsKept) {
  // The premise of the test: no earlier world may still be current, or its cache would share the
  // material.
  ASSERT_EQ(engine::World::Current(), nullptr);
  const Made a = Flat(kRed);
  ASSERT_NE(a, nullptr);
  // The first material is still held here, so the second cannot come to lie at its address.
  EXPECT_NE(Made(Flat(kRed)), a);
}

// Builds a material in its first Update, the way a scene built during a frame would.
class BuildsInAFrame : public engine::Component {
 public:
  // Both are asked for within one frame, so they are the same material only if something kept the
  // first.
  void Update() override {
    if (!first) first = Flat(kRed);
    second = Flat(kRed);
  }
  engine::MaterialPtr first, second;
};

TEST(WorldCacheTest, InAFrameTheCacheMustBeInstalledAlready) {
  struct Case {
    const char* name;
    bool installed;
  };
  for (const Case& c : {Case{"installed before the frame", true}, Case{"not installed", false}}) {
    SCOPED_TRACE(c.name);
    engine::testing::TestWorld world;
    // This has to come before the step. Outside a frame the kit needs no such call, as the tests
    // above show by sharing without it.
    if (c.installed) WorldCache::Install(world.GetWorld());
    auto& builder = world.CreateWith<BuildsInAFrame>("Builder");
    world.Step(1);
    ASSERT_NE(builder.first.get(), nullptr) << "the build goes on either way";
    // Comparing with the flag checks both directions: shared with a cache, separate without one.
    EXPECT_EQ(builder.first == builder.second, c.installed) << "shared";
    EXPECT_EQ(world.Log().ContainsError("no art cache"), !c.installed);
    // A missing cache is still missing after the frame; asking for a material during it adds none.
    EXPECT_EQ(world.GetWorld().Get<WorldCache>() != nullptr, c.installed)
        << "the world's services do not grow during its frame";
  }
}

}  // namespace
}  // namespace Scenes::Art
