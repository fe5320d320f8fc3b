#include "platform/core/Recycled.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace bw::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes; larger ones go to the heap

struct Shelves {
  std::mutex lock;
  std::array<std::vector<void*>, kClasses> free;
};

// Never destroyed: blocks may come back from objects that outlive every static (a subject held
// by a static), and the shelves stay reachable, so a leak checker sees nothing lost.
Shelves& TheShelves() {
  static Shelves* shelves = new Shelves;
  return *shelves;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* TakeRecycled(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (!kRecyclesBlocks || bytes == 0 || c >= kClasses) return ::operator new(bytes);
  Shelves& shelves = TheShelves();
  {
    std::lock_guard<std::mutex> hold(shelves.lock);
    std::vector<void*>& shelf = shelves.free[c];
    if (!shelf.empty()) {
      void* block = shelf.back();
      shelf.pop_back();
      return block;
    }
  }
  return ::operator new((c + 1) * kGrain);
}

void GiveRecycled(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(bytes);
  if (!kRecyclesBlocks || bytes == 0 || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Shelves& shelves = TheShelves();
  std::lock_guard<std::mutex> hold(shelves.lock);
  try {
    shelves.free[c].push_back(block);
  } catch (const std::bad_alloc&) {
    ::operator delete(block);
  }
}

}  // namespace bw::detail
