// Frame cost of the particle simulation with about 2,000 live particles.

#include <benchmark/benchmark.h>

#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLiveParticles = 2000;

// `systems` looping fountains that together keep about 2,000 particles alive: one second of life
// at 2,000 particles a second, shared out between them.
void Fountains(engine::testing::TestWorld& world, int systems) {
  for (int i = 0; i < systems; ++i) {
    auto& s = world.CreateWith<engine::ParticleSystem>("fountain");
    s.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    s.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& main = s.Main();
    main.startLifetime = 1.0f;
    main.startSpeed = {3.0f, 5.0f};
    main.startSize = {0.1f, 0.3f};
    main.startColor = {engine::Color::Yellow(), engine::Color::Red()};
    main.gravityModifier = 1.0f;
    main.simulationSpace = engine::SimulationSpace::World;
    main.maxParticles = kLiveParticles;
    s.Emission().rateOverTime = static_cast<float>(kLiveParticles) / static_cast<float>(systems);
    s.Shape().shape = engine::EmitterShape::Cone;
    s.OverLifetime().color =
        engine::ColorGradient::Between(engine::Color::White(), engine::Color(1, 1, 1, 0));
    s.OverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    s.Play();
  }
  world.StepSeconds(1.5f, kFrame);  // reach the steady state
}

void BM_ParticlesFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::testing::TestWorld world;
  auto& simulation = world.GetWorld().AddSubsystem<engine::ParticleSimulation>();
  engine::BillboardQueue queue;
  const bool drawing = state.range(1) != 0;
  if (drawing) world.GetWorld().Provide(queue);
  Fountains(world, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.Step(1, kFrame);
    queue.Clear();
  }
  state.counters["live"] = static_cast<double>(simulation.LiveParticleCount());
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(simulation.LiveParticleCount()));
}
// Args: number of systems sharing the particles, whether quads are built for a renderer.
BENCHMARK(BM_ParticlesFrame)
    ->ArgNames({"systems", "quads"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
