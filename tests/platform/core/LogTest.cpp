/*
 * Checks that a captured log diverts lines from the current sink and gives the sink back, and that
 * angle differences wrap.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace bw {

TEST(Log, CapturedLogSeesLinesAndRestoresPreviousSink) {
  std::vector<std::string> outer;
  auto previous = Log::SetSink([&](LogLevel, std::string_view s) { outer.emplace_back(s); });
  {
    CapturedLog log;
    Log::Error("DataCtrl null on level 3");
    Log::Info("hello");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null on level 3"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "hello"));
    EXPECT_TRUE(outer.empty());
  }
  Log::Info("after");
  // The sink refers to the local vector, so it must be removed before the test returns.
  Log::SetSink(std::move(previous));
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0], "after");
}

TEST(MathUtil, DeltaAngleTakesTheShortWay) {
  struct Case {
    float from, to, expected;
  };
  // From 350 to 10 is -340, which wraps to 20. A half turn from 0 stays +180.
  for (Case c :
       {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{-90, 180, -90}}) {
    EXPECT_NEAR(math::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
  }
}

}  // namespace bw
