#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/text_arena.h"

using boxstore::TextArena;

namespace {

QString arenaText(TextArena& arena, const QString& text) {
  char16_t* room = arena.room(text.size());
  std::copy(text.utf16(), text.utf16() + text.size(), room);
  return arena.take(text.size());
}

bool shareAllocation(const QString& a, const QString& b) {
  return const_cast<QString&>(a).data_ptr().d_ptr() == const_cast<QString&>(b).data_ptr().d_ptr();
}

}  // namespace

// Texts of one arena share an allocation, yet each behaves as a text of its own: changing one
// copies it out and leaves its neighbours whole; each ends in a 0, as Qt's own texts do.
TEST(TextArena, TextsShareAChunkAndChangeAlone) {
  auto arena = std::make_unique<TextArena>();
  QString a = arenaText(*arena, QStringLiteral("alpha"));
  QString b = arenaText(*arena, QStringLiteral("beta"));
  const QString c = arenaText(*arena, QStringLiteral("gamma"));
  EXPECT_TRUE(shareAllocation(a, b));
  EXPECT_TRUE(shareAllocation(b, c));
  EXPECT_EQ(a.utf16()[a.size()], 0);
  EXPECT_EQ(b.utf16()[b.size()], 0);

  a.append(QStringLiteral("!!!"));
  b[0] = QLatin1Char('B');
  b.prepend(QStringLiteral(">"));
  EXPECT_EQ(a, QStringLiteral("alpha!!!"));
  EXPECT_EQ(b, QStringLiteral(">Beta"));
  EXPECT_EQ(c, QStringLiteral("gamma"));
  EXPECT_FALSE(shareAllocation(a, c));

  // The texts outlive the arena; the last holder of the chunk may grow in place.
  arena.reset();
  QString last = c;
  EXPECT_EQ(last, QStringLiteral("gamma"));
  last.append(QStringLiteral(" ray"));
  EXPECT_EQ(last, QStringLiteral("gamma ray"));
  EXPECT_EQ(c, QStringLiteral("gamma"));
}

// A full chunk gives way to a new one; the texts of both stay intact, and the last holders may
// let them go on other threads at once.
TEST(TextArena, ManyTextsSpanChunksAndAreFreedOnAnyThread) {
  std::vector<QString> texts;
  {
    TextArena arena;
    for (int i = 0; i < 20000; ++i) texts.push_back(arenaText(arena, QStringLiteral("text number %1").arg(i)));
  }
  EXPECT_FALSE(shareAllocation(texts.front(), texts.back()));
  for (int i = 0; i < 20000; i += 997) EXPECT_EQ(texts[std::size_t(i)], QStringLiteral("text number %1").arg(i));
  std::vector<QString> half(texts.begin() + 10000, texts.end());
  texts.resize(10000);
  std::thread other([moved = std::move(half)]() mutable { moved.clear(); });
  texts.clear();
  other.join();
}

// Texts read at a box's open share allocations, UTF-8 beyond ASCII included, and come back as
// they were put.
TEST_F(BoxFixture, TextsReadAtOpenShareTheirAllocations) {
  auto box = open(QStringLiteral("texts"));
  std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
  for (int i = 0; i < 3000; ++i)
    entries.emplace_back(boxstore::Key(i),
                         boxstore::Value(QStringLiteral("Meter %1 of the north wing, مبنى %2").arg(i).arg(i * 7)));
  box->putAll(entries);
  box = reopen(QStringLiteral("texts"));
  const std::vector<boxstore::Value> values = box->values();
  ASSERT_EQ(values.size(), entries.size());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i].toText(), entries[i].second.toText());
  EXPECT_TRUE(shareAllocation(values[10].toText(), values[11].toText()));
  box->close();
}
