#include "reading_blocks.h"
#include "sorted_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

// Merging the runs values come in sorts them as a stable sort does, whatever the runs: equal keys
// keep the order they came in.
TEST(PdfReadingBlocks, SortingByRunsGivesWhatAStableSortGives) {
  using Keyed = std::pair<int, int>;  // a key, and the value's place in the input
  const struct {
    const char* what;
    std::vector<int> keys;
  } cases[] = {
      {"nothing", {}},
      {"one value", {7}},
      {"in order", {1, 2, 2, 3, 9}},
      {"two runs", {1, 4, 6, 8, 10, 12, 14, 16, 18, 2, 3, 5, 7, 9, 11, 13, 15, 17}},
      {"three runs, the last alone in its pass",
       {5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7}},
      {"equal keys across runs", {3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3}},
      {"lines of a column", {50, 60, 70, 80, 90, 100, 110, 120, 50, 60, 70, 80, 90, 100, 110, 120,
                             55, 65, 75, 85, 95, 105, 115, 125, 45, 55, 65, 75, 85, 95,  105, 115}},
      {"backwards, too many runs to merge", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  const auto byKey = [](const Keyed& a, const Keyed& b) { return a.first < b.first; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Keyed> values;
    for (const int key : c.keys) values.push_back({key, int(values.size())});
    std::vector<Keyed> expected = values;
    std::stable_sort(expected.begin(), expected.end(), byKey);
    pdf::sortRuns(values, byKey);
    EXPECT_EQ(values, expected);
  }
}

}  // namespace
