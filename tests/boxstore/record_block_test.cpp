#include <cstdint>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "boxstore/record_block.h"

using boxstore::RecordBlock;

namespace {

// Counts the records alive, and refuses to be made when asked to.
struct Counted {
  static inline int alive = 0;
  static inline bool refuse = false;
  Counted() {
    if (refuse) throw std::runtime_error("refused");
    ++alive;
  }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  std::int64_t payload[7] = {};
};

struct Small {
  static inline int alive = 0;
  Small() { ++alive; }
  ~Small() { --alive; }
  Small(const Small&) = delete;
  Small& operator=(const Small&) = delete;
  char c = 0;
};

}  // namespace

// Enough records that the chunks grow through every size, the huge-page ones included
// (over 22 MB): each is made once, at its own aligned place, keeps what was written into it,
// and is destroyed once with the block.
TEST(RecordBlock, ManyRecordsOfMixedTypesLiveAndDieWithTheBlock) {
  constexpr int kRecords = 400000;
  {
    RecordBlock block;
    std::set<std::uintptr_t> places;
    std::vector<Counted*> counted;
    for (int i = 0; i < kRecords; ++i) {
      Counted* c = block.construct<Counted>();
      c->payload[0] = i;
      c->payload[6] = -i;
      counted.push_back(c);
      places.insert(reinterpret_cast<std::uintptr_t>(c));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % alignof(Counted), 0u);
      // Now and then a record of another type between them.
      if (i % 1000 == 0) places.insert(reinterpret_cast<std::uintptr_t>(block.construct<Small>()));
    }
    EXPECT_EQ(Counted::alive, kRecords);
    EXPECT_EQ(Small::alive, kRecords / 1000);
    EXPECT_EQ(places.size(), std::size_t(kRecords + kRecords / 1000));
    for (int i = 0; i < kRecords; ++i) {
      ASSERT_EQ(counted[std::size_t(i)]->payload[0], i);
      ASSERT_EQ(counted[std::size_t(i)]->payload[6], -i);
    }
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(Small::alive, 0);
}

// A record whose constructor throws takes no place and is never destroyed.
TEST(RecordBlock, ARecordThatFailsToBeMadeIsNeverDestroyed) {
  {
    RecordBlock block;
    block.construct<Counted>();
    Counted::refuse = true;
    EXPECT_THROW(block.construct<Counted>(), std::runtime_error);
    Counted::refuse = false;
    Counted* next = block.construct<Counted>();
    next->payload[0] = 5;
    EXPECT_EQ(Counted::alive, 2);
  }
  EXPECT_EQ(Counted::alive, 0);
}
