#pragma once

// Small blocks kept for reuse. Subscriptions are made and dropped all the time (a ball
// respawned after a lost try subscribes again to what its predecessor let go): made here, the
// second and every later round takes the blocks the last one gave back, and a steady frame
// asks the heap for nothing.

#include <cstddef>
#include <memory>
#include <utility>

namespace bw {

/// Under the address sanitizer every block goes to the heap and back, so that a use after the
/// end of a subscription is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecyclesBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecyclesBlocks = false;
#else
inline constexpr bool kRecyclesBlocks = true;
#endif
#else
inline constexpr bool kRecyclesBlocks = true;
#endif

namespace detail {
/// A block of at least `bytes`, from the blocks given back if one of its size class is there.
void* TakeRecycled(std::size_t bytes);
/// Gives a block of `bytes` (the size it was taken with) back for reuse.
void GiveRecycled(void* block, std::size_t bytes) noexcept;
}  // namespace detail

/// An allocator over the recycled blocks, for `std::allocate_shared` and containers.
template <class T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(detail::TakeRecycled(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { detail::GiveRecycled(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

/// `std::make_shared` on recycled blocks.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace bw
