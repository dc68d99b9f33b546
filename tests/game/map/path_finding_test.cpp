#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/testing/test_world.h"
#include "game/map/path_finding/graph.h"
#include "game/map/path_finding/node.h"
#include "game/map/path_finding/path_finder.h"

namespace {

using Map::PathFinding::Graph;
using Map::PathFinding::Node;
using Map::PathFinding::PathFinder;

// A small graph on the ground, its nodes by name.
//
//   D(0,4) ---- E(4,4)        F(8,4)  (F joined to nothing)
//     |           |
//   A(0,0) ---- B(4,0) ---- C(8,0)
//
// A to E goes round either way: A-B-E and A-D-E are both 8 long (a tie).
class PathFindingTest : public ::testing::Test {
 protected:
  PathFindingTest() {
    engine::StaticReset::ResetAll();
    graph = &world.CreateWith<Graph>("Graph");
    finder = &graph->GetGameObject().AddComponent<PathFinder>();
    engine::SetFields(*finder, {{"_graph", *graph}});
    for (const auto& [name, x, z] : {std::tuple{"A", 0.f, 0.f},
                                     {"B", 4.f, 0.f},
                                     {"C", 8.f, 0.f},
                                     {"D", 0.f, 4.f},
                                     {"E", 4.f, 4.f},
                                     {"F", 8.f, 4.f}}) {
      engine::GameObject& object = world.Create(name);
      object.GetTransform().SetPosition({x, 0, z});
      nodes[name] = &object.AddComponent<Node>();
      graph->Add(*nodes[name]);
    }
    Node::Connect(*nodes["A"], *nodes["B"]);
    Node::Connect(*nodes["B"], *nodes["C"]);
    Node::Connect(*nodes["A"], *nodes["D"]);
    Node::Connect(*nodes["D"], *nodes["E"]);
    Node::Connect(*nodes["B"], *nodes["E"]);
  }

  std::string Route(Node* from, Node* to) { return graph->GetShortestPath(from, to).ToString(); }

  engine::testing::TestWorld world;
  Graph* graph = nullptr;
  PathFinder* finder = nullptr;
  std::map<std::string, Node*> nodes;
};

TEST_F(PathFindingTest, ShortestPathsOverActiveNodes) {
  struct Case {
    const char* from;
    const char* to;
    const char* inactive;  // or nullptr
    const char* route;
    float length;
  };
  const Case cases[] = {
      {"A", "C", nullptr, "[A, B, C]", 8},
      // Equal routes: B comes before D in the graph, so B is settled first and E is reached
      // through it.
      {"A", "E", nullptr, "[A, B, E]", 8},
      {"A", "E", "B", "[A, D, E]", 8},
      {"A", "A", nullptr, "[A]", 0},
      // Nothing reaches F, nor C past an inactive B: the end alone.
      {"A", "F", nullptr, "[F]", 0},
      {"A", "C", "B", "[C]", 0},
      // An inactive end is reached by nothing either.
      {"A", "B", "B", "[B]", 0},
  };
  for (const Case& c : cases) {
    for (auto& [name, node] : nodes) node->SetIsActive(!c.inactive || name != c.inactive);
    const auto path = graph->GetShortestPath(nodes[c.from], nodes[c.to]);
    EXPECT_EQ(path.ToString(), c.route) << c.from << " to " << c.to;
    EXPECT_FLOAT_EQ(path.length(), c.length) << c.from << " to " << c.to;
  }
}

TEST_F(PathFindingTest, AbsentEndsGiveAnEmptyPath) {
  EXPECT_TRUE(graph->GetShortestPath(nullptr, nodes["A"]).nodes().empty());
  EXPECT_TRUE(graph->GetShortestPath(nodes["A"], nullptr).nodes().empty());
}

TEST_F(PathFindingTest, InactiveNodeLeadsNowhere) {
  nodes["B"]->SetIsActive(false);
  EXPECT_TRUE(nodes["B"]->connections().empty());
  const std::vector<Node*> fromA = nodes["A"]->connections();
  ASSERT_EQ(fromA.size(), 1u) << "B is left out";
  EXPECT_EQ(fromA[0], nodes["D"]);
  EXPECT_EQ((*nodes["A"])[0], nodes["B"]) << "the indexer still sees every connection";
}

TEST_F(PathFindingTest, WalkerStartsFromTheCheapestNodeUnderOrInLineWithIt) {
  struct Case {
    engine::Vector3 from;
    const char* to;
    const char* inactive;
    std::vector<engine::Vector3> points;
    float length;
  };
  const Case cases[] = {
      // On A.
      {{0, 0, 0}, "C", nullptr, {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, 8},
      // Halfway from A to B, in line with A, B and C: via B (6) ties with C itself (0 + 6); the
      // nearer candidate wins.
      {{2, 0, 0}, "C", nullptr, {{2, 0, 0}, {4, 0, 0}, {8, 0, 0}}, 6},
      // C only through an inactive B: straight there from where the walker stands.
      {{0, 0, 0}, "C", "B", {{0, 0, 0}, {8, 0, 0}}, 0},
      // In line with nothing: straight to the target.
      {{2, 0, 2}, "E", nullptr, {{2, 0, 2}, {4, 0, 4}}, std::sqrt(8.0f)},
  };
  for (const Case& c : cases) {
    for (auto& [name, node] : nodes) node->SetIsActive(!c.inactive || name != c.inactive);
    const auto walk = finder->GetPath(c.from, nodes[c.to]);
    ASSERT_EQ(walk.points.size(), c.points.size()) << c.to;
    for (std::size_t i = 0; i < c.points.size(); ++i)
      EXPECT_NEAR(glm::distance(walk.points[i], c.points[i]), 0, 1e-4f) << c.to << " point " << i;
    EXPECT_NEAR(walk.length, c.length, 1e-4f) << c.to;
  }
}

}  // namespace
