// One frame of a resting laboratory, headless: the laboratory as `vexmoor --headless --scene
// Labaratory` starts it for a new player (the first mix's tutorial showing), left alone. Reports
// the heap allocations of a frame as well: this executable replaces the global operator new with
// one that counts, so the figure covers everything the frame allocates, in the engine, the game
// and the libraries below them.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "allocation_count.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/world.h"
#include "headless_laboratory.h"

namespace {
std::atomic<long long> allocationCount{0};
}  // namespace

long long bench::AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

// Counting allocator for the whole benchmark executable. Relaxed: only the total matters, and the
// frame runs on one thread.
void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// GCC sees free() given what operator new returned and warns; here new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_RestingLaboratoryFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::StaticReset::ResetAll();
  auto world = std::make_unique<engine::World>();
  bench::StartHeadlessLaboratory(*world);
  if (!bench::LaboratoryLive(*world)) {
    state.SkipWithError("the laboratory did not come alive");
    return;
  }
  // Long enough for the opening moves to end and every cache to fill.
  for (int i = 0; i < 180; ++i) world->Step(bench::kFrame);
  const long long before = allocationCount.load(std::memory_order_relaxed);
  for (auto _ : state) world->Step(bench::kFrame);
  const long long made = allocationCount.load(std::memory_order_relaxed) - before;
  state.counters["allocs/frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(world->ActiveScene()->ObjectCount());
  world.reset();
  engine::StaticReset::ResetAll();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RestingLaboratoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
