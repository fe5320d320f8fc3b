#include <gtest/gtest.h>

#include "platform/time/RoutineFrames.h"

namespace bw {
namespace {

// Routines started in play reuse the frames of routines that ended.
TEST(RoutineFrames, AnEndedFrameServesTheNextRoutineOfItsSize) {
  if (!detail::RoutineFramesReused()) GTEST_SKIP() << "every frame comes from the heap in this build";
  void* first = detail::AllocateRoutineFrame(200);
  detail::FreeRoutineFrame(first, 200);
  void* second = detail::AllocateRoutineFrame(180);  // the same size class
  EXPECT_EQ(second, first);
  void* third = detail::AllocateRoutineFrame(200);
  EXPECT_NE(third, second) << "a frame in use is never handed out twice";
  detail::FreeRoutineFrame(second, 180);
  detail::FreeRoutineFrame(third, 200);
  void* large = detail::AllocateRoutineFrame(1 << 20);  // beyond every class: from the heap
  ASSERT_NE(large, nullptr);
  detail::FreeRoutineFrame(large, 1 << 20);
}

}  // namespace
}  // namespace bw
