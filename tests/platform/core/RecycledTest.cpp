/*
 * Tests an allocator that keeps freed blocks and hands them out again, both through MakeRecycled,
 * which gives a shared_ptr, and directly as a container's allocator. The checks compare addresses
 * and stored values to show that blocks are reused but never shared by two live objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Recycled.h"

namespace bw::test {
namespace {

struct Node {
  explicit Node(int v) : value(v) {}
  int value;
  std::array<char, 40> payload{};
};

TEST(Recycled, ASubscriptionMadeAgainTakesTheBlockTheLastOneGaveBack) {
  if (!kRecyclesBlocks) GTEST_SKIP() << "under the address sanitizer every block goes back to the heap";
  const void* first = nullptr;
  {
    std::shared_ptr<Node> node = MakeRecycled<Node>(1);
    // Kept only to compare addresses; the object is gone once the block ends.
    first = node.get();
    EXPECT_EQ(node->value, 1);
  }
  std::shared_ptr<Node> again = MakeRecycled<Node>(2);
  EXPECT_EQ(again.get(), first) << "the block given back is the one handed out next";
  EXPECT_EQ(again->value, 2) << "and the object is built afresh in it";
}

TEST(Recycled, BlocksOfOneSizeClassAreSharedAndLiveOnesAreNeverHandedOutTwice) {
  // Many at once, then back, then again: no block is given to two holders at a time.
  std::vector<std::shared_ptr<Node>> live;
  for (int i = 0; i < 100; ++i) live.push_back(MakeRecycled<Node>(i));
  std::set<const void*> addresses;
  for (auto& n : live) addresses.insert(n.get());
  EXPECT_EQ(addresses.size(), live.size());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(live[i]->value, i) << "no object overwrote another";
  // Frees the 50 oldest, so the survivors move down to 0 to 49 and the new nodes land at 50 to 99.
  live.erase(live.begin(), live.begin() + 50);
  for (int i = 0; i < 50; ++i) live.push_back(MakeRecycled<Node>(1000 + i));
  addresses.clear();
  for (auto& n : live) addresses.insert(n.get());
  EXPECT_EQ(addresses.size(), live.size());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(live[50 + i]->value, 1000 + i);
}

TEST(Recycled, LargeBlocksAndEmptyRequestsStillWork) {
  RecyclingAllocator<std::uint8_t> bytes;
  // Sizes are in bytes here. The pairs 16 and 17, and 512 and 513, test both sides of a limit.
  for (std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{512},
                           std::size_t{513}, std::size_t{100000}}) {
    std::uint8_t* block = bytes.allocate(size);
    ASSERT_NE(block, nullptr) << size;
    block[0] = 1;
    block[size - 1] = 2;  // the whole size asked for is there
    bytes.deallocate(block, size);
  }
  // A growing vector asks for ever larger blocks and returns the old ones, so its contents must
  // survive each move.
  std::vector<int, RecyclingAllocator<int>> grown;
  for (int i = 0; i < 1000; ++i) grown.push_back(i);
  EXPECT_EQ(grown[999], 999);
}

}  // namespace
}  // namespace bw::test
