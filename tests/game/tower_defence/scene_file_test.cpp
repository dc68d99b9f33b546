// The wave table as a scene file gives it: records as lists, kinds by name, templates by
// reference, the components under their registered names.

#include "scenes/scene_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/component_types.h"
#include "game/tower_defence/enemies/jeep.h"
#include "scenes/scene_types.h"
#include "td_fixture.h"

namespace {

// Only the fixture's world is used, not Open: the manager, its template and its entries come from
// the text. Both entries lie 8 from the centre, well inside the 40-wide ground, since a point off
// the mesh makes nobody.
TEST_F(TDFixture, ASceneFileSetsUpTheWaveTable) {
  const std::string text = R"({"objects": [
    {"name": "Templates", "active": false, "children": [
      {"name": "Jeep", "components": {"TD::Enemies::Jeep": {"_canBeCrashed": true}}}]},
    {"name": "Tower", "components": {"TD::Tower": {"_hp": 50}}},
    {"name": "Entry A", "position": [8, 0, 0]},
    {"name": "Entry B", "position": [-8, 0, 0]},
    {"name": "Level", "components": {"TD::LevelManager": {
      "_tower": {"ref": "Tower"},
      "_spawnPoints": [{"ref": "Entry A"}, {"ref": "Entry B"}],
      "_waves": [["Jeep", {"ref": "Templates/Jeep"}]],
      "_scenarie": [["Jeep", 0, [["Jeep", 0, 2], [3, 1, 1]]],
                    ["Tank", 0, [["Swat_M4", 0, 1]]],
                    ["Tank", 0, []]]}}}
  ]})";
  ASSERT_EQ(Scenes::BuildSceneFile(world.GetScene(), text, "Scenes/Level_TD.json",
                                   *Scenes::MakeSceneComponentTypes()),
            0);
  // One frame lets the built components start before a wave is summoned.
  world.Step(1, kFrame);
  auto* level = world.GetScene().FindObjectOfType<LevelManager>();
  ASSERT_NE(level, nullptr);
  level->SummonNewWave();
  Run(1.1f);
  // The sleeping template is not counted, so two means exactly the first sub-wave's copies.
  EXPECT_EQ(world.GetScene().FindObjectsOfType<TD::Enemies::Jeep>().size(), 2u);
  Run(1);
  // The second sub-wave, [3, 1, 1], adds one after its delay of 1: 2 + 1 = 3. Only Jeep has a
  // template, so the number 3 must have been read as that kind.
  EXPECT_EQ(level->EnemyCount(), 3);
}

}  // namespace
