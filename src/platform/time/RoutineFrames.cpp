#include "platform/time/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>

namespace bw::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define BW_ROUTINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_ROUTINE_FRAMES_FROM_HEAP 1
#endif
#endif

constexpr std::size_t kSmallestClass = 64;
#ifdef BW_ROUTINE_FRAMES_FROM_HEAP
constexpr std::size_t kClassCount = 0;
#else
constexpr std::size_t kClassCount = 6;  // 64 … 2048 bytes
#endif

struct FreeFrame {
  FreeFrame* next;
};

// Frames kept for reuse. They are never handed back to the heap: their number is the most
// routines of one size that ever ran at once. Routines run on the main thread, but a routine
// object may be made and dropped elsewhere (a scene built on a loading thread), hence the lock.
struct FreeLists {
  std::mutex lock;
  std::array<FreeFrame*, kClassCount> heads{};
};

FreeLists& Lists() {
  static FreeLists lists;
  return lists;
}

// The class of a frame of `size` bytes, or kClassCount when it is too large for any.
std::size_t ClassOf(std::size_t size) {
  std::size_t bytes = kSmallestClass;
  for (std::size_t c = 0; c < kClassCount; ++c, bytes *= 2) {
    if (size <= bytes) return c;
  }
  return kClassCount;
}

std::size_t BytesOf(std::size_t sizeClass) { return kSmallestClass << sizeClass; }

}  // namespace

bool RoutineFramesReused() { return kClassCount > 0; }

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClassCount) return ::operator new(size);
  {
    FreeLists& lists = Lists();
    std::lock_guard<std::mutex> hold(lists.lock);
    if (FreeFrame* frame = lists.heads[c]) {
      lists.heads[c] = frame->next;
      return frame;
    }
  }
  return ::operator new(BytesOf(c));
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == kClassCount) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  FreeLists& lists = Lists();
  std::lock_guard<std::mutex> hold(lists.lock);
  node->next = lists.heads[c];
  lists.heads[c] = node;
}

}  // namespace bw::detail
