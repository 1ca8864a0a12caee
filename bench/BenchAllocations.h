#pragma once
// Heap allocations counted by the benchmark program's replaced global operator new
// (BenchAllocations.cpp): start counting, run the code, stop and read the count.
#include <cstdint>

namespace hb::bench {

void StartCountingAllocations();
// Allocations since the matching start.
uint64_t StopCountingAllocations();

}  // namespace hb::bench
