#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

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

namespace {

// Larger than a first chunk, and of a size that is no multiple of the block's alignment.
struct Large {
  static inline int alive = 0;
  Large() { ++alive; }
  ~Large() { --alive; }
  Large(const Large&) = delete;
  Large& operator=(const Large&) = delete;
  char bytes[20008] = {};
};

}  // namespace

TEST(RecordBlock, RecordsLargerThanAChunkEachGetRoomOfTheirOwn) {
  {
    RecordBlock block;
    std::vector<Large*> made;
    for (int i = 0; i < 5; ++i) {
      Large* l = block.construct<Large>();
      std::fill(std::begin(l->bytes), std::end(l->bytes), char('a' + i));
      made.push_back(l);
      block.construct<Small>()->c = 'z';
    }
    for (int i = 0; i < 5; ++i) {
      for (char c : made[std::size_t(i)]->bytes) ASSERT_EQ(c, char('a' + i));
    }
    EXPECT_EQ(Large::alive, 5);
  }
  EXPECT_EQ(Large::alive, 0);
  EXPECT_EQ(Small::alive, 0);
}

// A block told how many records to expect takes their room at once; fewer or more than it
// expected are all made and destroyed alike.
TEST(RecordBlock, ExpectedRecordsMayBeMoreOrFewerThanMade) {
  for (const int made : {0, 1, 1000, 50000, 200000}) {
    for (const std::size_t expected : {std::size_t(1), std::size_t(50000), std::size_t(1) << 40}) {
      SCOPED_TRACE(testing::Message() << made << " made, " << expected << " expected");
      {
        RecordBlock block(expected);
        std::vector<Counted*> records;
        for (int i = 0; i < made; ++i) {
          Counted* c = block.construct<Counted>();
          c->payload[3] = i;
          records.push_back(c);
        }
        for (int i = 0; i < made; ++i) ASSERT_EQ(records[std::size_t(i)]->payload[3], i);
        EXPECT_EQ(Counted::alive, made);
      }
      EXPECT_EQ(Counted::alive, 0);
    }
  }
}

// The side room never overlaps a record, whether it is asked for before any record (room of its
// own) or after the first (beside the records expected), small or large; it is handed out once.
TEST(RecordBlock, SideRoomKeepsItsBytesBesideTheRecords) {
  for (const bool first : {true, false}) {
    for (const std::size_t expected : {std::size_t(10), std::size_t(50000)}) {
      SCOPED_TRACE(testing::Message() << (first ? "before" : "after") << " the first record, " << expected);
      {
        const std::size_t sideBytes = expected * 80;
        RecordBlock block(expected, sideBytes);
        std::vector<Counted*> records;
        const auto make = [&] {
          Counted* c = block.construct<Counted>();
          c->payload[0] = std::int64_t(records.size());
          std::fill(std::begin(c->payload) + 1, std::end(c->payload), -1);
          records.push_back(c);
        };
        if (!first) make();
        auto* side = static_cast<unsigned char*>(block.side());
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(side) % alignof(std::max_align_t), 0u);
        EXPECT_EQ(block.side(), nullptr);
        for (std::size_t i = 0; i < sideBytes; ++i) side[i] = static_cast<unsigned char>(i % 251);
        // More records than expected, so that they run into further chunks.
        while (records.size() < 2 * expected + 3) make();
        for (std::size_t i = 0; i < sideBytes; ++i) ASSERT_EQ(side[i], static_cast<unsigned char>(i % 251)) << i;
        for (std::size_t i = 0; i < records.size(); ++i) {
          ASSERT_EQ(records[i]->payload[0], std::int64_t(i));
          ASSERT_EQ(records[i]->payload[6], -1);
        }
        EXPECT_EQ(Counted::alive, int(records.size()));
      }
      EXPECT_EQ(Counted::alive, 0);
    }
  }
  RecordBlock none(10);
  EXPECT_EQ(none.side(), nullptr);
}
