// Building a scene from its file: a city-sized layout of 2,000 objects (blocks of buildings, each
// with a component that refers to two others), with 4,000 references by path.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/component_types.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "scenes/scene_file.h"

namespace {

struct Linked : engine::Component {
  static void Fields(engine::FieldList<Linked>& f) {
    f.Add("_next", &Linked::_next);
    f.Add("_block", &Linked::_block);
    f.Add("_height", &Linked::_height);
  }
  engine::Handle<Linked> _next;
  engine::Handle<engine::GameObject> _block;
  float _height = 0;
};

// 40 blocks of 49 buildings (and the 40 blocks and the city: 2,001 objects); every building
// refers to the next one of its block and to its block.
std::string CityFile() {
  constexpr int kBlocks = 40, kBuildings = 49;
  std::string text = R"({"objects": [{"name": "City", "children": [)";
  for (int b = 0; b < kBlocks; ++b) {
    const std::string block = "Block " + std::to_string(b);
    text += (b ? "," : "") + std::string(R"({"name": ")") + block + R"(", "position": [)" +
            std::to_string(b * 30) + R"(, 0, 0], "children": [)";
    for (int i = 0; i < kBuildings; ++i) {
      const std::string next =
          "City/" + block + "/Building " + std::to_string((i + 1) % kBuildings);
      text +=
          (i ? "," : "") + std::string(R"({"name": "Building )") + std::to_string(i) +
          R"(", "position": [0, 0, )" + std::to_string(i * 4) +
          R"(], "scale": [3, 8, 3], "components": {"Linked": {"_height": 12.5, "_next": {"ref": ")" +
          next + R"("}, "_block": {"ref": "City/)" + block + R"("}}}})";
    }
    text += "]}";
  }
  return text + "]}]}";
}

void BM_BuildSceneFile(benchmark::State& state) {
  engine::World world;
  engine::ComponentTypes types;
  types.Register<Linked>("Linked");
  const std::string text = CityFile();
  for (auto _ : state) {
    engine::Scene& scene = world.CreateScene("City");
    const int errors = Scenes::BuildSceneFile(scene, text, "Scenes/City.json", types);
    state.PauseTiming();
    if (errors != 0) state.SkipWithError("the city file has errors");
    world.UnloadScene(scene);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_BuildSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
