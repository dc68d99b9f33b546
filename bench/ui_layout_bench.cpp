// Interface layout of a deep tree: a screen canvas with 16 chains of nested panels, each panel
// stretched inside its parent with a small margin (the way dialogs nest frames, rows and cells).
// Argument 0 is the depth of a chain; argument 1 says what changes per frame: nothing (0), or the
// size of every chain's top panel (1), which moves every panel below it.

#include <benchmark/benchmark.h>

#include "engine/testing/test_world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

constexpr int kChains = 16;

void BM_UiLayoutDeepTree(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  testing::TestWorld tw;
  InstallUi(tw.GetWorld());
  Canvas& canvas = ui::CreateCanvas(tw.GetScene(), "Canvas");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  const int depth = static_cast<int>(state.range(0));
  const bool resize = state.range(1) != 0;
  std::vector<RectTransform*> tops;
  for (int c = 0; c < kChains; ++c) {
    RectTransform* parent =
        &ui::CreateElement("chain", root, {400, 600}, {static_cast<float>(c) * 10.0f, 0});
    tops.push_back(parent);
    for (int d = 1; d < depth; ++d) {
      RectTransform& panel = ui::CreateElement("panel", *parent);
      panel.Stretch();
      panel.SetOffsetMin({4, 4});
      panel.SetOffsetMax({-4, -4});
      parent = &panel;
    }
  }
  tw.Step(2);
  float width = 400;
  for (auto _ : state) {
    if (resize) {
      width = width > 500 ? 400 : width + 1;
      for (RectTransform* top : tops) top->SetSizeDelta({width, 600});
    }
    tw.Step();
  }
  state.SetItemsProcessed(state.iterations() * kChains * depth);
}
BENCHMARK(BM_UiLayoutDeepTree)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
