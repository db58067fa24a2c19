#include <functional>
#include <set>

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "test_point.h"

using namespace boxstore;

namespace {

constexpr int kRecords = 20;

QString labelOf(int i) { return QStringLiteral("record %1").arg(i, 2, 10, QLatin1Char('0')); }

// A change made to the data file behind an open box: the bytes of the file, the offset and length
// of each key's frame (index = key).
struct Change {
  const char* name;
  std::function<void(QByteArray& file, const std::vector<qint64>& at, const std::vector<quint32>& length)> apply;
  std::set<int> failing;  // the keys that may no longer be read
};

void swapFrames(QByteArray& file, qint64 a, qint64 b, quint32 length) {
  const QByteArray first = file.mid(a, length);
  file.replace(a, length, file.mid(b, length));
  file.replace(b, length, first);
}

// Compacts `box` now: one superseded frame makes it worth doing.
void compactNow(Box& box) {
  box.put(Key(kRecords), 0);
  box.deleteKey(Key(kRecords));
  box.compact();
}

}  // namespace

using ChangedFileTest = BoxFixture;

// A box whose file changes after the open never hands out another key's value and never fails
// more than the keys whose frames changed: each read gives the value there at open or fails that
// key alone, and the values of the box leave out the keys that fail.
TEST_F(ChangedFileTest, AReadGivesTheValueAtOpenOrFailsThatKeyAlone) {
  const std::vector<Change> changes = {
      {"a value byte flipped",
       [](QByteArray& f, const auto& at, const auto& len) {
         f[at[5] + len[5] / 2] = char(f[at[5] + len[5] / 2] ^ 0x20);
       },
       {5}},
      {"two frames of equal length swapped, each with its own checksum",
       [](QByteArray& f, const auto& at, const auto& len) { swapFrames(f, at[5], at[6], len[5]); },
       {5, 6}},
      {"a label byte changed and the checksum fixed up",
       [](QByteArray& f, const auto& at, const auto& len) {
         const qint64 frame = at[7];
         const quint32 length = len[7];
         const qsizetype digit = f.indexOf(labelOf(7).toUtf8(), frame) + 7;  // "record 07": the 0
         f[digit] = '9';
         qToLittleEndian(BinaryWriter::checksum(f.constData() + frame, length - 4), f.data() + frame + length - 4);
       },
       {7}},
      {"the file cut where a frame starts",
       [](QByteArray& f, const auto& at, const auto&) { f.truncate(at[12]); },
       {12, 13, 14, 15, 16, 17, 18, 19}},
      {"the file cut inside a frame",
       [](QByteArray& f, const auto& at, const auto& len) { f.truncate(at[15] + len[15] / 2); },
       {15, 16, 17, 18, 19}},
      {"the file emptied",
       [](QByteArray& f, const auto&, const auto&) { f.clear(); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
  };
  for (const Change& change : changes) {
    for (const bool valuesFirst : {false, true}) {
      SCOPED_TRACE(std::string(change.name) + (valuesFirst ? ", values first" : ", get first"));
      {
        auto box = open();
        box->clear();
        for (int i = 0; i < kRecords; ++i) box->put(Key(i), makePoint(i, labelOf(i)));
      }
      auto box = reopen();
      std::vector<qint64> at;
      std::vector<quint32> length;
      for (int i = 0; i < kRecords; ++i) {
        at.push_back(*box->frameOffset(Key(i)));
        length.push_back(quint32((i + 1 < kRecords ? *box->frameOffset(Key(i + 1)) : box->endOffset()) - at.back()));
      }
      QByteArray bytes = readFile("test.box");
      change.apply(bytes, at, length);
      writeFile("test.box", bytes);

      const auto checkValues = [&] {
        std::vector<Value> values;
        ASSERT_NO_THROW(values = box->values());
        std::vector<int> ids;
        for (const Value& value : values) {
          const auto point = value.as<Point>();
          ASSERT_TRUE(point);
          EXPECT_EQ(point->label, labelOf(int(point->id)));
          ids.push_back(int(point->id));
        }
        std::vector<int> readable;
        for (int i = 0; i < kRecords; ++i)
          if (!change.failing.count(i)) readable.push_back(i);
        EXPECT_EQ(ids, readable);
      };
      if (valuesFirst) checkValues();
      for (int i = 0; i < kRecords; ++i) {
        if (change.failing.count(i)) {
          EXPECT_THROW(box->get(Key(i)), BoxError) << i;
        } else {
          const auto point = box->get(Key(i)).as<Point>();
          ASSERT_TRUE(point) << i;
          EXPECT_EQ(point->id, i);
          EXPECT_EQ(point->label, labelOf(i));
        }
      }
      checkValues();
      EXPECT_EQ(box->length(), kRecords);  // the keys stay; only their values fail

      // A compaction copies no changed frame: the readable keys survive it and the next open,
      // the unreadable ones are left out.
      std::vector<Key> readable;
      for (int i = 0; i < kRecords; ++i)
        if (!change.failing.count(i)) readable.push_back(Key(i));
      ASSERT_NO_THROW(compactNow(*box));
      EXPECT_EQ(box->keys(), readable);
      box = reopen();
      EXPECT_EQ(box->keys(), readable);
      for (const Key& key : readable) EXPECT_EQ(box->get(key).as<Point>()->label, labelOf(int(key.intValue())));
    }
  }
}

// Values read before the file changes are kept: later reads give them, whatever the file holds.
TEST_F(ChangedFileTest, ValuesReadBeforeTheChangeStay) {
  {
    auto box = open();
    for (int i = 0; i < kRecords; ++i) box->put(Key(i), makePoint(i, labelOf(i)));
  }
  auto box = reopen();
  ASSERT_TRUE(box->get(Key(0)).as<Point>());  // the first read decodes the box
  writeFile("test.box", QByteArray(int(box->endOffset()), 'x'));
  for (int i = 0; i < kRecords; ++i) EXPECT_EQ(box->get(Key(i)).as<Point>()->label, labelOf(i));
  EXPECT_EQ(box->values().size(), std::size_t(kRecords));
  // A compaction writes them again from memory rather than copy what the file now holds.
  compactNow(*box);
  box = reopen();
  ASSERT_EQ(box->length(), kRecords);
  for (int i = 0; i < kRecords; ++i) EXPECT_EQ(box->get(Key(i)).as<Point>()->label, labelOf(i));
}

// A file replaced by a rename after the open: the box still reads the file it opened.
TEST_F(ChangedFileTest, AFileReplacedByRenameIsNotReadByTheOpenBox) {
  {
    auto box = open();
    for (int i = 0; i < kRecords; ++i) box->put(Key(i), makePoint(i, labelOf(i)));
  }
  auto box = reopen();
  // Same frame sizes, other keys' records in each place.
  {
    auto other = open(QStringLiteral("other"));
    for (int i = 0; i < kRecords; ++i) other->put(Key(i), makePoint(kRecords - 1 - i, labelOf(kRecords - 1 - i)));
    other->close();
  }
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("test.box"))));
  ASSERT_TRUE(QFile::rename(path(QStringLiteral("other.box")), path(QStringLiteral("test.box"))));
  for (int i = 0; i < kRecords; ++i) {
    const auto point = box->get(Key(i)).as<Point>();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->id, i);
  }
  EXPECT_EQ(box->values().size(), std::size_t(kRecords));
}
