#pragma once

#include <cstddef>

namespace bw::detail {

/// Where routines keep their coroutine frames. A frame that ends goes back to a free list of its
/// size class and serves the next routine of that size, so that starting routines in a steady
/// game (a launcher taking the ball, a breakable block returning) takes nothing from the heap
/// once each size has been used. Frames above the largest class come from the heap. Safe to call
/// from any thread.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
/// False in builds where every frame comes from the heap (under the address sanitizer, so that
/// a routine used after it ended is still caught).
bool RoutineFramesReused();

}  // namespace bw::detail
