/*
 * Replaces the global operator new and delete with versions that count, so a benchmark can tell
 * how many allocations its loop made. The throwing forms go through two helpers, which bump a
 * shared atomic counter, offer the call to the tracer and then take memory from the C heap; the
 * nothrow forms wrap the same helpers. A caller reads the count before its loop and hands it back
 * afterwards to get a per-iteration figure. When counting is compiled out, the functions remain
 * but the counter stays at zero.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define BALLWORKS_SANITIZER_OWNS_NEW 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BALLWORKS_SANITIZER_OWNS_NEW 1
#endif

#if !defined(BALLWORKS_SANITIZER_OWNS_NEW) && !defined(BALLWORKS_NO_ALLOCATION_COUNTER)
#define BALLWORKS_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<bool> gTracing{false};
// Set while this thread writes a trace, so an allocation made by the tracing itself does not start
// another trace and recurse. Being per thread, it does not silence other threads.
thread_local bool gInTrace = false;

void TraceOne() {
  if (!gTracing.load(std::memory_order_relaxed) || gInTrace) return;
  gInTrace = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char kMark[] = "-- allocation\n";
  (void)!write(2, kMark, sizeof kMark - 1);
  // Writes straight to the descriptor; backtrace_symbols would return its strings in malloc'd
  // memory.
  backtrace_symbols_fd(frames, n, 2);
  gInTrace = false;
}
}  // namespace

namespace bw::bench {

std::uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  // Read once, on the first call; changing the environment later has no effect.
  static const bool wanted = std::getenv("BALLWORKS_TRACE_ALLOCATIONS") != nullptr;
  if (on && wanted) {
    // The first call loads what backtrace needs, which allocates; do it before tracing starts.
    void* frame[1];
    backtrace(frame, 1);
  }
  gTracing.store(on && wanted, std::memory_order_relaxed);
}

bool CountsAllocations() {
#ifdef BALLWORKS_COUNT_ALLOCATIONS
  return true;
#else
  return false;
#endif
}

void ReportAllocationsPerFrame(benchmark::State& state, std::uint64_t countBefore) {
  const double allocations = static_cast<double>(AllocationCount() - countBefore);
  // kAvgIterations divides by the iteration count: 30 allocations over 120 iterations show as
  // 0.25.
  state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  // Without the label, the constant zero of such a build would read as a loop that allocates
  // nothing.
  if (!CountsAllocations()) state.SetLabel("allocations not counted in this build");
}

}  // namespace bw::bench

#ifdef BALLWORKS_COUNT_ALLOCATIONS

namespace {

void* Allocate(std::size_t size) {
  // Counted before malloc runs, so a failed attempt counts too.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  TraceOne();
  // malloc(0) may return null, which would look like failure here, while operator new must give a
  // non-null pointer for size zero.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  TraceOne();
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as C11 asks of aligned_alloc: 40 bytes at alignment
  // 32 become 64. Size 0 stays 0, so the next line asks for one full alignment unit.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}

// The catch turns bad_alloc into null; an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

// free accepts memory from both malloc and aligned_alloc, so every delete form can ignore its size
// and alignment arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#endif
