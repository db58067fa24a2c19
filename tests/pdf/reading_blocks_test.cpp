#include "reading_blocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Two columns of six lines each, drawn one after the other, each line ten glyphs 5 points wide.
struct LayoutPage {
  std::vector<QRectF> boxes;
  std::vector<double> sizes;
};

LayoutPage layoutColumns() {
  LayoutPage page;
  for (const double x : {50.0, 320.0})
    for (int line = 0; line < 6; ++line)
      for (int g = 0; g < 10; ++g) {
        page.boxes.emplace_back(x + 6 * g, 100 + 12 * line, 5, 10);
        page.sizes.push_back(10);
      }
  return page;
}

TEST(PdfReadingBlocks, GlyphsPlacedPastAnyPageEndTheLayoutAndLeaveTheRestAsItWas) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    QRectF box;
    double size;
  } cases[] = {
      {"NaN everywhere", QRectF(nan, nan, nan, nan), 10},
      {"a NaN left edge", QRectF(nan, 110, 5, 10), 10},
      {"an infinite width", QRectF(60, 110, inf, 10), 10},
      {"at minus infinity", QRectF(-inf, 110, 5, 10), 10},
      {"past the largest double's half", QRectF(-1e308, 110, 1e308, 1e308), 10},
      {"a NaN size", QRectF(60, 110, 5, 10), nan},
      {"an infinite size", QRectF(60, 110, 5, 10), inf},
  };
  const LayoutPage columns = layoutColumns();
  const std::vector<pdf::ReadingBlock> expected = pdf::readingBlocks(columns.boxes, columns.sizes);
  ASSERT_EQ(expected.size(), 2u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The bad glyph drawn in the middle of the left column, and again alone after everything.
    LayoutPage page = columns;
    page.boxes.insert(page.boxes.begin() + 25, c.box);
    page.sizes.insert(page.sizes.begin() + 25, c.size);
    page.boxes.push_back(c.box);
    page.sizes.push_back(c.size);
    const std::vector<pdf::ReadingBlock> blocks = pdf::readingBlocks(page.boxes, page.sizes);
    // Every glyph read once, the columns still apart.
    std::vector<size_t> all;
    for (const pdf::ReadingBlock& b : blocks) all.insert(all.end(), b.glyphs.begin(), b.glyphs.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), page.boxes.size());
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], i);
    std::vector<std::vector<size_t>> placed;
    for (const pdf::ReadingBlock& b : blocks) {
      std::vector<size_t> kept;
      for (const size_t i : b.glyphs)
        if (i != 25 && i + 1 != page.boxes.size()) kept.push_back(i < 25 ? i : i - 1);
      if (!kept.empty()) placed.push_back(kept);
    }
    ASSERT_EQ(placed.size(), expected.size());
    for (size_t k = 0; k < placed.size(); ++k) EXPECT_EQ(placed[k], expected[k].glyphs);
  }
  // A page of nothing but such glyphs reads too.
  const std::vector<QRectF> lost(3, QRectF(nan, inf, -inf, nan));
  const std::vector<double> sizes(3, nan);
  const std::vector<pdf::ReadingBlock> blocks = pdf::readingBlocks(lost, sizes);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks.front().glyphs, (std::vector<size_t>{0, 1, 2}));
}

}  // namespace
