#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bw::bench {

/// Calls to the global operator new since the program started. The bench executable replaces
/// operator new and delete with counting versions (AllocationCounter.cpp); builds where a
/// sanitizer owns them, or that define BALLWORKS_NO_ALLOCATION_COUNTER, count nothing.
std::uint64_t AllocationCount();

/// False when allocations are not counted in this build.
bool CountsAllocations();

/// While on, and when the environment sets BALLWORKS_TRACE_ALLOCATIONS, every counted
/// allocation writes the call stack that made it to standard error (addresses as
/// `binary(+offset)`, for `addr2line -f -C -e binary offset`): how a benchmark finds what a
/// frame takes from the heap.
void TraceAllocations(bool on);

/// Sets the "allocs/frame" counter of `state`: allocations since `countBefore`, per iteration.
/// Call after the measured loop.
void ReportAllocationsPerFrame(benchmark::State& state, std::uint64_t countBefore);

}  // namespace bw::bench
