/*
 * Casts rays along the z axis at colliders placed in their path and checks which are reported, in
 * what order and under which filters. The world is not stepped here, so each query itself has to
 * take in the objects just created, moved or switched off. The tests share one ray from the
 * fixture and differ in its length, layer mask and trigger setting. Layers are shared state, so
 * the test that defines one resets them at both ends.
 */
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Starts at z = -10 with a unit direction, so a hit's distance is its z plus 10.
  const Ray ray{Vector3(0, 0, -10), Vector3(0, 0, 1)};
};

TEST_F(RaycastTest, EveryHitAlongTheRayNearestFirst) {
  // Created out of order on purpose: the nearest-first result cannot come from creation order.
  Box("far", {0, 0, 6}, {1, 1, 1});
  Box("near", {0, 0, -2}, {1, 1, 1});
  Ball("middle", {0, 0, 2});
  Box("aside", {3, 0, 0}, {1, 1, 1});
  GameObject& zone = Box("zone", {0, 0, 4}, {1, 1, 1});
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  // A body of two colliders is hit on each of them.
  GameObject& tower = Box("tower", {0, 0, 8}, {1, 1, 1});
  tower.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& top = Box("top", {0, 0, 10}, {1, 1, 1});
  top.GetTransform().SetParent(&tower.GetTransform());

  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) {
      // For a child collider this is the child's own object, so the list says "top" and not
      // "tower", which holds the body.
      EXPECT_EQ(h.object, &h.collider->GetGameObject());
      out.push_back(h.object->Name());
    }
    return out;
  };
  const auto hits = physics.RaycastAll(ray, 100, LayerMask::Everything());
  EXPECT_EQ(names(hits), (std::vector<std::string>{"near", "middle", "far", "tower", "top"}));
  ASSERT_EQ(hits.size(), 5u);
  // The near box's front face is at -2 - 0.5 = -2.5, which is 7.5 from the start; its normal
  // points back at the ray.
  EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.z, -2.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 11.5f, 1e-3f);

  // The trigger zone is left out by default and takes its place by distance once asked for.
  EXPECT_EQ(names(physics.RaycastAll(ray, 100, LayerMask::Everything(), TriggerHits::Collide)),
            (std::vector<std::string>{"near", "middle", "zone", "far", "tower", "top"}));
  // The ball is met at 11.5, inside the length of 12; the far box's face at 15.5 is beyond it.
  EXPECT_EQ(names(physics.RaycastAll(ray, 12, LayerMask::Everything())),
            (std::vector<std::string>{"near", "middle"}));

  RaycastHit first;
  ASSERT_TRUE(physics.Raycast(ray, 100, LayerMask::Everything(), first));
  EXPECT_EQ(first.object->Name(), "near");
}

TEST_F(RaycastTest, LayerMasksAndStartingInsideAColliderLeaveCollidersOut) {
  Layers::Reset();
  const int glass = Layers::Define("glass");
  Box("pane", {0, 0, -5}, {2, 2, 0.1f}).SetLayer(glass);
  Box("wall", {0, 0, 0}, {2, 2, 1});
  Box("hidden", {0, 0, 5}, {2, 2, 1}).SetLayer(Layers::kIgnoreRaycast);

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(ray, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.object->Name(), "pane");
  ASSERT_TRUE(physics.Raycast(ray, 100, LayerMask::Everything().Without(glass), hit));
  EXPECT_EQ(hit.object->Name(), "wall");
  // The default layers leave out kIgnoreRaycast, so the pane and the wall remain. Everything()
  // does include that layer, which is why "hidden" can be hit further down.
  EXPECT_EQ(physics.RaycastAll(ray, 100, PhysicsWorld::DefaultRaycastLayers()).size(), 2u);
  EXPECT_FALSE(physics.Raycast(ray, 100, LayerMask::Nothing(), hit));

  // From inside the wall the ray finds what lies beyond, not the wall itself.
  ASSERT_TRUE(
      physics.Raycast({Vector3(0, 0, 0), Vector3(0, 0, 1)}, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.object->Name(), "hidden");
  Layers::Reset();
}

TEST_F(RaycastTest, QueriesSeeCollidersAddedAndRemovedThisFrame) {
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast(ray, 100, LayerMask::Everything(), hit));
  GameObject& wall = Box("wall", {0, 0, 0}, {2, 2, 1});
  // No step lies between creating the wall and this query; the same goes for switching it off
  // below.
  ASSERT_TRUE(physics.Raycast(ray, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
  wall.SetActive(false);
  EXPECT_FALSE(physics.Raycast(ray, 100, LayerMask::Everything(), hit));
}

TEST_F(RaycastTest, TheWorldOffersTheCasterToOtherServicesAndToGameCode) {
  GameObject& wall = Box("wall", {0, 0, 0}, {2, 2, 1});
  auto* caster = world.GetWorld().Get<WorldRaycaster>();
  // The service is registered under its interface, and looking that up must give the same object,
  // not a second caster.
  ASSERT_EQ(caster, &physics);
  RaycastHit hit;
  EXPECT_TRUE(caster->Raycast(ray, 100, LayerMask::Everything(), hit));
  // The static form is given no world, length or mask, and must still reach this world's wall.
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.object, &wall);
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
}

}  // namespace
}  // namespace engine::testing
