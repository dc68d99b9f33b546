/*
 * Geometry goes in first as plain box colliders, then Bake turns what stands there into a mesh,
 * and only then do path queries have something to answer from. The constructor registers the
 * navigation service before a test body runs, so components added later can rely on it.
 */
#pragma once
// A test world with the Detour navigation service and helpers to lay out a small scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/detour/detour_navigation_backend.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/test_world.h"

namespace engine::testing {

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest()
      : navigation(
            world.GetWorld().AddSubsystem<NavigationWorld>(CreateDetourNavigationBackend())) {}

  GameObject& Block(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject& o = world.Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  // Flat ground whose top is at y = 0.
  GameObject& Ground(float sizeX = 20, float sizeZ = 20, const Vector3& centre = Vector3(0)) {
    // The block is 1 thick, so its centre sits half a unit below the surface.
    return Block("ground", centre + Vector3(0, -0.5f, 0), {sizeX, 1, sizeZ});
  }
  // 30 x 20: two walls force a zigzag, and pillars cut the ground into hundreds of polygons.
  void Maze() {
    Ground(30, 20);
    // This wall spans z from -10 to 6 and the next from -6 to 10, so the gaps lie at opposite ends
    // and a path must cross the ground between them.
    Block("wall", {-5, 1, -2}, {1, 2, 16});
    Block("wall", {5, 1, 2}, {1, 2, 16});
    for (int x = 0; x < 12; ++x)
      for (int z = 0; z < 8; ++z)
        Block("pillar",
              {-13.75f + 2.5f * static_cast<float>(x), 1, -8.75f + 2.5f * static_cast<float>(z)},
              {0.3f, 2, 0.3f});
  }
  NavMeshSurface& Bake() {
    auto& surface = world.Create("navigation").AddComponent<NavMeshSurface>();
    // An ASSERT would not compile here, because it returns without a value and this helper returns
    // a reference.
    EXPECT_TRUE(navigation.HasNavMesh());
    return surface;
  }
  NavMeshAgent& Agent(const std::string& name, const Vector3& position) {
    GameObject& o = world.Create(name);
    // Placed before the agent component is added, so the agent starts from this point and not from
    // the origin.
    o.GetTransform().SetPosition(position);
    return o.AddComponent<NavMeshAgent>();
  }
  float PathLength(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    // No real length is negative, so -1 fails a check for a minimum length too.
    if (!NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path)) return -1;
    return path.Length();
  }
  static Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
  static Vector3 Where(const NavMeshAgent& a) { return a.GetTransform().Position(); }

  // Must stay declared before navigation, whose initialiser uses it.
  TestWorld world;
  NavigationWorld& navigation;
};

}  // namespace engine::testing
