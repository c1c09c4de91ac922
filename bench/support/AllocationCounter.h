// Counts every heap allocation of a benchmark program: the global allocation functions are
// replaced once, in AllocationCounter.cpp, which every benchmark executable links. A benchmark
// reads the count before and after the work it measures.
#pragma once

#include <atomic>

extern std::atomic<long> gAllocations;
