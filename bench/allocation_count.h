#pragma once
// Heap allocations made so far by this benchmark executable, which replaces the global operator
// new with one that counts (laboratory_frame_bench.cpp).

namespace bench {

long long AllocationCount();

}  // namespace bench
