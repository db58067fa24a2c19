/*
 * Damages box files on disk and checks what the next open makes of them. The usual course is to
 * fill a box through the fixture's store, close it, alter the bytes or file names, then open again
 * and compare the entries, the file left behind or the log. Frame offsets noted while the healthy
 * box was open tell where to damage and where a cut must fall. A wrong length or checksum leads to
 * a cut, while a frame with a fitting checksum but unreadable content makes the open throw and
 * leaves the file alone.
 */
#include <functional>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/binary_writer.h"
#include "test_point.h"

using namespace boxstore;

namespace {

class BoxRecoveryTest : public BoxFixture {
 protected:
  // Three frames: keys 0, 1, 2; remembers where each starts.
  void writeThree() {
    auto box = open();
    box->put(Key(0), "zero");
    box->put(Key(1), makePoint(1, QStringLiteral("one")));
    box->put(Key(2), List{Value(2), Value("two")});
    for (quint32 k = 0; k < 3; ++k) offsets_.push_back(*box->frameOffset(Key(k)));
    // The end offset is a fourth entry, so offsets_[n] is where the file ends with n frames kept,
    // for n = 3 too.
    offsets_.push_back(box->endOffset());
    store_->closeAll();
    original_ = readFile("test.box");
  }
  std::vector<qint64> offsets_;
  QByteArray original_;
};

TEST_F(BoxRecoveryTest, CorruptTailsAreCutAtTheFirstBadFrame) {
  struct Case {
    const char* name;
    // Takes the bytes by value and returns the damaged copy, so original_ stays whole for the
    // comparison after the open.
    std::function<QByteArray(const QByteArray&, const std::vector<qint64>&)> damage;
    int keptFrames;
  };
  const Case cases[] = {
      {"1 stray byte", [](QByteArray b, auto&) { return b + "\x01"; }, 3},
      {"2 stray bytes", [](QByteArray b, auto&) { return b + "\x01\x02"; }, 3},
      {"3 stray bytes", [](QByteArray b, auto&) { return b + "\x01\x02\x03"; }, 3},
      {"truncated last frame", [](QByteArray b, auto&) { return b.left(b.size() - 5); }, 2},
      {"bad checksum in the middle",
       [](QByteArray b, auto& o) {
         // Byte 6 lies behind the four length bytes and the key kind, so the length still reads
         // right and only the checksum gives the damage away.
         b[o[1] + 6] = char(b[o[1] + 6] ^ 0x40);
         return b;
       },
       1},
      {"length below 8",
       [](QByteArray b, auto& o) {
         // The length sits low byte first in the frame's first four bytes. 7 is less than the
         // length and checksum take by themselves, 4 + 4 bytes.
         b[o[1]] = 7;
         b[o[1] + 1] = b[o[1] + 2] = b[o[1] + 3] = 0;
         return b;
       },
       1},
      {"length past the end",
       [](QByteArray b, auto& o) {
         // Puts 0x10 in the highest length byte, which claims at least 268435456 bytes.
         b[o[2] + 3] = 0x10;
         return b;
       },
       2},
      {"zero length frame appended", [](QByteArray b, auto&) { return b + QByteArray(8, '\0'); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // writeThree() appends to offsets_ and opens whatever file is there, so the last case's
    // offsets and its repaired box, with the key "after", must go first.
    offsets_.clear();
    if (QFile::exists(path("test.box"))) QFile::remove(path("test.box"));
    writeThree();
    writeFile(QStringLiteral("test.box"), c.damage(original_, offsets_));
    // The log grows from case to case, so only the lines past this count belong to the open below.
    const int logBefore = int(logLines().size());

    auto box = open();
    ASSERT_EQ(box->length(), c.keptFrames);
    EXPECT_EQ(box->get(Key(0)), Value("zero"));
    if (c.keptFrames > 1) {
      EXPECT_EQ(box->get(Key(1)).as<Point>()->label, QStringLiteral("one"));
    }
    if (c.keptFrames > 2) {
      EXPECT_TRUE(sameValue(box->get(Key(2)), List{Value(2), Value("two")}));
    }
    // With 2 frames kept this is offsets_[2], the start of key 2's frame.
    const qint64 cut = offsets_[std::size_t(c.keptFrames)];
    EXPECT_EQ(box->endOffset(), cut);
    EXPECT_EQ(QFileInfo(path("test.box")).size(), cut);
    EXPECT_EQ(readFile("test.box"), original_.left(cut));
    EXPECT_EQ(logLines().mid(logBefore), QStringList{QStringLiteral("Recovering corrupted box.")});

    // Appends continue at the cut, and a second open needs no repair.
    box->put("after", 1);
    box = reopen();
    EXPECT_EQ(box->length(), c.keptFrames + 1);
    EXPECT_EQ(logLines().size(), logBefore + 1);
    store_->closeAll();
  }
}

TEST_F(BoxRecoveryTest, EmptyAndMissingFilesOpenEmpty) {
  writeFile(QStringLiteral("empty.box"), {});
  EXPECT_EQ(open(QStringLiteral("empty"))->length(), 0);
  EXPECT_EQ(open(QStringLiteral("missing"))->length(), 0);
  EXPECT_TRUE(exists("missing.box"));
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(BoxRecoveryTest, CompactionFileAloneIsRestored) {
  writeThree();
  // Now test.boxc holds the only copy of the entries, and the open has to bring the same bytes
  // back under the old name.
  ASSERT_TRUE(QFile::rename(path("test.box"), path("test.boxc")));
  auto box = open();
  EXPECT_EQ(box->length(), 3);
  EXPECT_FALSE(exists("test.boxc"));
  EXPECT_EQ(readFile("test.box"), original_);
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("Restoring compacted file.")});
}

TEST_F(BoxRecoveryTest, CompactionFileBesideTheDataFileIsDropped) {
  writeThree();
  // These bytes hold none of the entries, so a length of 3 shows that test.box was the file read.
  writeFile(QStringLiteral("test.boxc"), QByteArray("half a compaction"));
  auto box = open();
  EXPECT_EQ(box->length(), 3);
  EXPECT_FALSE(exists("test.boxc"));
  EXPECT_EQ(readFile("test.box"), original_);
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(BoxRecoveryTest, BadKeyKindWithRightChecksumFailsTheOpen) {
  writeThree();
  // 0x0b is 11 bytes in all: 4 of length, the key kind 2, two more bytes, and the 4 of the
  // checksum, which covers the first 7.
  QByteArray frame = fromHex("0b000000 02 0161");
  frame += fromHex("00000000");
  const quint32 crc = BinaryWriter::checksum(frame.constData(), 7);
  for (int i = 0; i < 4; ++i) frame[7 + i] = char((crc >> (8 * i)) & 0xff);
  writeFile(QStringLiteral("test.box"), original_ + frame);
  try {
    open();
    FAIL() << "opened";
  } catch (const BoxError& e) {
    EXPECT_EQ(e.message(), "Unsupported key type. Frame might be corrupted.");
  }
  EXPECT_EQ(readFile("test.box"), original_ + frame);
  EXPECT_FALSE(store_->isBoxOpen(QStringLiteral("test")));
}

// A large box is checked in chunks, on several threads: still, whichever comes first in the
// file decides, a bad checksum (the file is cut there) or a frame that cannot be read (the
// open fails with its error and the file stays).
TEST_F(BoxRecoveryTest, FirstBadFrameOfALargeBoxDecides) {
  constexpr int kFrames = 10000;
  enum Damage { Checksum, KeyKind, UnknownType };
  struct Case {
    std::vector<std::pair<Damage, int>> damage;  // at frame
    const char* error;                           // none: opens with the frames before the first
    int keptFrames;
  };
  const char* keyError = "Unsupported key type. Frame might be corrupted.";
  const char* typeError = "Cannot read, unknown typeId: 10. Did you forget to register an adapter?";
  // The order in a list does not count, only the place in the file: in the third case KeyKind at
  // 2000 is listed last but comes before UnknownType at 5000, so the key error wins.
  const Case cases[] = {
      {{{Checksum, 3000}, {KeyKind, 7000}}, nullptr, 3000},     {{{KeyKind, 3000}, {Checksum, 7000}}, keyError, 0},
      {{{UnknownType, 5000}, {KeyKind, 2000}}, keyError, 0},    {{{KeyKind, 6000}, {UnknownType, 2000}}, typeError, 0},
      {{{UnknownType, 8000}, {Checksum, 4000}}, nullptr, 4000}, {{{Checksum, 500}, {KeyKind, 7000}}, nullptr, 500},
      {{{UnknownType, 600}, {Checksum, 900}}, typeError, 0},
  };
  // Plain values and records: a box of records is checked on several threads.
  for (const bool records : {false, true}) {
    SCOPED_TRACE(records);
    store_->closeAll();
    QFile::remove(path("test.box"));
    std::vector<std::pair<Key, Value>> entries;
    for (int i = 0; i < kFrames; ++i)
      entries.emplace_back(Key(i), records ? makePoint(i, QString::number(i)) : Value(i));
    auto box = open();
    box->putAll(entries);
    std::vector<qint64> offsets;
    for (int i = 0; i < kFrames; ++i) offsets.push_back(*box->frameOffset(Key(i)));
    offsets.push_back(box->endOffset());
    store_->closeAll();
    const QByteArray original = readFile("test.box");

    for (const Case& c : cases) {
      SCOPED_TRACE(c.damage.front().second);
      // A fresh copy for each case; data() detaches it, so original keeps its bytes.
      QByteArray bytes = original;
      for (const auto& [damage, frame] : c.damage) {
        char* at = bytes.data() + offsets[std::size_t(frame)];
        const auto length = offsets[std::size_t(frame) + 1] - offsets[std::size_t(frame)];
        if (damage == Checksum) {
          // The stored checksum is not renewed here, so it no longer fits the frame.
          at[12] = char(at[12] ^ 0x40);
          continue;
        }
        // Bytes 0 to 3 are the length, 4 the key kind, 5 to 8 the int key and 9 the value's tag.
        // The tag 0x2a is what the error reports as typeId 10.
        at[damage == KeyKind ? 4 : 9] = damage == KeyKind ? 0x02 : 0x2a;  // after an int key, the value's tag
        // With the checksum made to fit again, the frame can fail only when its content is read.
        const quint32 crc = BinaryWriter::checksum(at, std::size_t(length - 4));
        for (int i = 0; i < 4; ++i) at[length - 4 + i] = char((crc >> (8 * i)) & 0xff);
      }
      writeFile(QStringLiteral("test.box"), bytes);
      if (c.error) {
        EXPECT_EQ(errorOf([&] { open(); }), c.error);
        EXPECT_EQ(readFile("test.box"), bytes);
        continue;
      }
      box = open();
      EXPECT_EQ(box->length(), c.keptFrames);
      EXPECT_EQ(box->endOffset(), offsets[std::size_t(c.keptFrames)]);
      EXPECT_TRUE(sameValue(box->get(Key(c.keptFrames - 1)), entries[std::size_t(c.keptFrames - 1)].second));
      EXPECT_EQ(readFile("test.box"), original.left(offsets[std::size_t(c.keptFrames)]));
      store_->closeAll();
    }
  }
}

}  // namespace
