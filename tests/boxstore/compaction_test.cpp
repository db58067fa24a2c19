#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

#include "box_fixture.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "test_point.h"

using namespace boxstore;

namespace {

class BoxCompactionTest : public BoxFixture {
 protected:
  // The bytes a file holding exactly `box`'s live frames has, in frame order.
  QByteArray liveFrames(Box& box) {
    // Ordered on insertion: sorting would move keys, which g++ 12 -O3 misreads as uninitialised.
    std::map<qint64, Key> order;
    for (const Key& key : box.keys()) order.emplace(*box.frameOffset(key), key);
    BinaryWriter writer(store_->registry());
    for (const auto& [offset, key] : order) {
      const Value value = box.get(key);
      writer.writeFrame(key, &value);
    }
    return writer.takeBytes();
  }

  std::vector<std::pair<Key, Value>> snapshot(Box& box) {
    std::vector<std::pair<Key, Value>> result;
    for (const Key& key : box.keys()) result.emplace_back(key, box.get(key));
    return result;
  }
};

TEST_F(BoxCompactionTest, RunsAtTheThresholdAndNotOneFrameBefore) {
  auto box = open();
  std::vector<std::pair<Key, Value>> entries;
  for (int i = 0; i < 406; ++i) entries.emplace_back(Key(i), i % 2 ? makePoint(i, QStringLiteral("p")) : Value(i));
  box->putAll(entries);
  for (int i = 0; i < 60; ++i) box->put(Key(i), QStringLiteral("replaced %1").arg(i));
  EXPECT_EQ(box->deletedEntries(), 60);  // 60 never compact
  const qint64 grown = box->endOffset();
  EXPECT_EQ(QFileInfo(path("test.box")).size(), grown);

  box->put(Key(60), QStringLiteral("replaced 60"));  // 61 deleted, 61/406 > 0.15
  EXPECT_EQ(box->deletedEntries(), 0);
  EXPECT_LT(box->endOffset(), grown);
  const QByteArray file = readFile("test.box");
  EXPECT_EQ(file.size(), box->endOffset());
  EXPECT_EQ(file, liveFrames(*box));
  EXPECT_FALSE(exists("test.boxc"));

  // Offsets are contiguous from 0 in the old frame order.
  EXPECT_EQ(box->frameOffset(Key(61)), 0);

  const auto before = snapshot(*box);
  box = reopen();
  const auto after = snapshot(*box);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first);
    EXPECT_TRUE(sameValue(after[i].second, before[i].second));
  }
  EXPECT_EQ(box->deletedEntries(), 0);
}

TEST_F(BoxCompactionTest, RatioMustAlsoBeAboveTheLimit) {
  auto box = open();
  std::vector<std::pair<Key, Value>> entries;
  for (int i = 0; i < 1000; ++i) entries.emplace_back(Key(i), i);
  box->putAll(entries);
  for (int i = 0; i < 150; ++i) box->put(Key(i), -i);  // 150 / 1000 is not above 0.15
  EXPECT_EQ(box->deletedEntries(), 150);
  box->put(Key(150), -150);  // 151 / 1000 is
  EXPECT_EQ(box->deletedEntries(), 0);
  EXPECT_EQ(box->length(), 1000);
  EXPECT_EQ(readFile("test.box"), liveFrames(*box));
}

TEST_F(BoxCompactionTest, DirectCompaction) {
  auto box = open();
  box->putAll({{"a", 1}, {"b", 2}});
  const QByteArray untouched = readFile("test.box");
  box->compact();  // nothing deleted: nothing happens
  EXPECT_EQ(readFile("test.box"), untouched);

  box->put("a", 3);
  box->deleteKey("b");
  box->compact();
  EXPECT_EQ(box->deletedEntries(), 0);
  EXPECT_EQ(readFile("test.box"), liveFrames(*box));
  EXPECT_EQ(box->frameOffset("a"), 0);
  box->put("c", 4);  // appends continue at the new end
  EXPECT_EQ(reopen()->keys(), (std::vector<Key>{"a", "c"}));
}

TEST_F(BoxCompactionTest, LargeBoxCopiesAcrossChunks) {
  auto box = open();
  std::vector<std::pair<Key, Value>> entries;
  for (int i = 0; i < 3000; ++i) entries.emplace_back(Key(i), QString(60 + i % 200, QLatin1Char('a' + i % 26)));
  box->putAll(entries);
  for (int i = 0; i < 3000; i += 7) box->put(Key(i), QString(5000, 'z'));  // frames larger than small reads
  box->compact();
  EXPECT_EQ(readFile("test.box"), liveFrames(*box));
  EXPECT_EQ(reopen()->length(), 3000);
}

TEST_F(BoxCompactionTest, DataFileShorterThanItsFramesIsWrittenAgainFromMemory) {
  auto box = open();
  box->putAll({{"a", 1}, {"b", 2}});
  box->put("a", 3);
  // Someone cut the file behind the box's back.
  QByteArray cut = readFile("test.box");
  cut.chop(3);
  {
    QFile file(path("test.box"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(cut.size()));
  }
  // The values put here are in memory: the cut frame is written from there, not copied.
  box->compact();
  EXPECT_EQ(box->deletedEntries(), 0);
  EXPECT_EQ(readFile("test.box"), liveFrames(*box));
  EXPECT_FALSE(exists("test.boxc"));
  box = reopen();
  EXPECT_EQ(box->get("a"), Value(3));
  EXPECT_EQ(box->get("b"), Value(2));
}

}  // namespace
