#include "reading_blocks.h"

#include "sorted_runs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace pdf {

namespace {

// The rules the layout goes by, each with the kind of page it was made for; sizes are the glyphs'
// font sizes, which measure the gaps.

// Journals and reports in columns: a gutter is wider than the word gaps of a justified line...
double ruleGutterWidth(double size) { return 0.8 * size; }
// ... and the columns beside it wider than a table's, whose columns stay within their lines.
double ruleColumnWidth(double size) { return 8 * size; }

// Books and reports with paragraphs set apart and headings: a band ends where the page is blank
// down more than the gap between lines.
double ruleBandGap(double size) { return 0.6 * size; }

// Hostile pages of countless scattered glyphs: past so many cuts a page's remaining blocks read as
// they stand, so that no page takes long.
bool ruleCutsLeft(int cuts) { return cuts < 20000; }
// ... and past so many looks at each glyph, counted over the blocks cut, so that blocks nested
// inside each other a glyph or two at a time cannot take the page's glyphs times its cuts.
bool ruleLooksLeft(size_t looks, size_t glyphs) { return looks < 64 * glyphs + 1'000'000; }

// Papers in columns with an overfull line or a heading set out into the margin: a gutter that so
// many of a block's words run into is still one, where the columns were drawn one after the other.
size_t ruleStrayWords(size_t words) { return size_t(0.02 * double(words)); }

// Slides with a sidebar beside their text: columns drawn each whole, one after the other, stand
// apart from a gap wider than a word space...
double ruleNarrowGutterWidth(double size) { return 0.4 * size; }
// ... and charts with their labels and values of two digits: each such column as narrow as a
// glyph of its own.
double ruleNarrowColumnWidth(double size) { return 1 * size; }

// Charts whose row of numbers is drawn in one go across a stretch only its marks stand in: glyphs
// drawn one right after the other on one baseline, this close, are one line whatever blank stands
// beside them...
bool ruleLineRunsOn(double gap, double size) { return gap <= 2 * size; }
// ... with no more than a few blanks (drawn spaces) drawn between them.
bool ruleLineBlanks(size_t between) { return between <= 4; }

// Pages with two charts side by side, or two columns each with its own table: where gaps together
// part no columns, so many of the widest are tried alone; past them a block reads as it stands.
size_t ruleLoneGaps() { return 8; }

// Papers whose writer draws two columns row by row: a column of running text has three lines or
// more, most of them of several words (of two letters or more) and filling most of its width (a
// paragraph's indent aside); a table's columns have cells of a few words, or short ones...
bool ruleRunningLine(size_t words, double indent, double reach, double width, double size) {
  return words >= 5 && indent <= 3 * size && reach >= 0.75 * width;
}
// Chinese and Japanese set no spaces between words: a line of a dozen glyphs a full em wide
// stands for a line of several words...
bool ruleIdeographicLine(size_t fullWidth) { return fullWidth >= 12; }
bool ruleFullWidth(double width, double size) { return width >= 0.9 * size && width <= 1.1 * size; }
bool ruleRunningText(size_t lines, size_t running) { return lines >= 3 && 3 * running >= 2 * lines; }
// ... whose words, past each line's first, hardly ever start or end where a word of another line
// does, where a table's cells line up down its rows...
bool ruleRunningWords(size_t edges, size_t aligned) { return 2 * aligned < edges; }
// ... and where most lines are such lines, the glyphs standing on one grid down the column are no
// table's cells.
bool ruleIdeographicText(size_t lines, size_t ideographic) { return 3 * ideographic >= 2 * lines; }
// ... and a page's columns are set to one width, where code and its comments beside it are not.
bool ruleOneWidth(double narrowest, double widest) { return narrowest >= 0.8 * widest; }

using Block = std::vector<size_t>;
using Span = std::pair<double, double>;

// Far past any page's points and sizes, yet far from where sums of a few of them overflow.
constexpr double kFarthest = 1e9;

bool blockPlaced(const QRectF& box, double size) {
  auto within = [](double v) { return std::abs(v) <= kFarthest; };  // false for NaN
  return within(box.left()) && within(box.right()) && within(box.top()) && within(box.bottom()) && within(size);
}

double blockSize(const Block& block, std::span<const double> sizes) {
  // Most blocks are set in one size, which is their middle one without a copy to order.
  if (!block.empty()) {
    const double first = sizes[block.front()];
    if (std::all_of(block.begin(), block.end(), [&](size_t i) { return sizes[i] == first; }))
      return std::max(first, 0.1);
  }
  std::vector<double> each;
  each.reserve(block.size());
  for (const size_t i : block) each.push_back(sizes[i]);
  const auto middle = each.begin() + std::ptrdiff_t(each.size() / 2);
  std::nth_element(each.begin(), middle, each.end());
  return std::max(*middle, 0.1);
}

// Spans drawn one after the other with less than `gap` between them (a line's glyphs down the
// page, a line's words across) leave the same blanks of `gap` or more as the one span they make
// together: `s` joins `last` where they do.
bool blockJoin(Span& last, const Span& s, double gap) {
  if (!(s.first <= s.second) || !(last.first <= last.second) || s.first - last.second >= gap ||
      last.first - s.second >= gap)
    return false;
  last = {std::min(last.first, s.first), std::max(last.second, s.second)};
  return true;
}

// The spans blockGaps is to take at `gap` of the block's glyphs: across, from the left to the right of
// each that has width; else down, from the top to the bottom of each. Each joins the last where it
// would join them: a line of a million glyphs drawn over each other holds one span, not a million.
std::vector<Span> blockSpans(const Block& block, std::span<const QRectF> boxes, bool across, double gap) {
  std::vector<Span> spans;
  // The last span is held apart until another follows it, so that joining does not wait on memory.
  Span last;
  bool any = false;
  for (const size_t i : block) {
    const QRectF& b = boxes[i];
    if (across && !(b.width() > 0)) continue;
    const Span s = across ? Span{b.left(), b.right()} : Span{b.top(), b.bottom()};
    if (!any) {
      last = s;
      any = true;
    } else if (!blockJoin(last, s, gap)) {
      spans.push_back(last);
      last = s;
    }
  }
  if (any) spans.push_back(last);
  return spans;
}

// The blank stretches at least `gap` wide between what the spans cover, in order.
std::vector<Span> blockGaps(std::vector<Span> spans, double gap) {
  // By where they start alone: spans that start together part nothing between them. A line's
  // glyphs, and the lines of a column down, mostly come in order already.
  auto starts = [](const Span& a, const Span& b) { return a.first < b.first; };
  // Spans joined (blockJoin) are far fewer to sort.
  size_t kept = 0;
  for (const Span& s : spans)
    if (kept == 0 || !blockJoin(spans[kept - 1], s, gap)) spans[kept++] = s;
  spans.resize(kept);
  sortRuns(spans, starts);
  std::vector<Span> gaps;
  if (spans.empty()) return gaps;
  double reach = spans.front().second;
  for (const Span& s : spans) {
    if (s.first - reach >= gap) gaps.push_back({reach, s.first});
    reach = std::max(reach, s.second);
  }
  return gaps;
}

// The gutters of a block: blank bands down all of it with a column on each side, taken from the
// left. Into `lone`, if given, the gaps passed over that would each stand as a gutter alone (the
// one between two charts, where one inside the first chart was taken).
std::vector<Span> blockGutters(const Block& block, std::span<const QRectF> boxes, double size,
                               std::vector<Span>* lone = nullptr) {
  std::vector<Span> spans = blockSpans(block, boxes, true, ruleGutterWidth(size));
  if (spans.empty()) return {};
  double left = spans.front().first, right = spans.front().second;
  for (const Span& s : spans) {
    left = std::min(left, s.first);
    right = std::max(right, s.second);
  }
  std::vector<Span> gutters, others;
  double from = left;
  for (const Span& g : blockGaps(std::move(spans), ruleGutterWidth(size))) {
    if (g.first - from >= ruleColumnWidth(size) && right - g.second >= ruleColumnWidth(size)) {
      gutters.push_back(g);
      from = g.second;
    } else if (g.first - left >= ruleColumnWidth(size) && right - g.second >= ruleColumnWidth(size)) {
      others.push_back(g);
    }
  }
  if (lone) *lone = std::move(others);
  return gutters;
}

// Splits a block at cuts along one axis: each glyph goes to the part its middle stands in, or
// across, the middle of its word, so that a word never reads half in one column.
std::vector<Block> blockSplit(const Block& block, std::span<const QRectF> boxes, std::span<const double> wordMiddles,
                              const std::vector<Span>& cuts, bool across) {
  if (cuts.empty()) return block.empty() ? std::vector<Block>() : std::vector<Block>{block};
  std::vector<Block> parts(cuts.size() + 1);
  std::vector<double> middles;
  middles.reserve(cuts.size());
  for (const Span& cut : cuts) middles.push_back((cut.first + cut.second) / 2);
  // The part found last is tried first: a block's glyphs mostly come a part at a time.
  size_t last = 0;
  auto partOf = [&](size_t i) {
    const double middle = across ? wordMiddles[i] : boxes[i].center().y();
    if ((last == 0 || !(middle < middles[last - 1])) && (last == middles.size() || middle < middles[last])) return last;
    return last = size_t(std::upper_bound(middles.begin(), middles.end(), middle) - middles.begin());
  };
  // Each glyph's part, counted first, so that each part is sized once; found again rather than
  // kept, as a block of a million glyphs is split at one cut after another.
  std::vector<size_t> counts(parts.size());
  for (const size_t i : block) ++counts[partOf(i)];
  for (size_t k = 0; k < parts.size(); ++k) parts[k].reserve(counts[k]);
  for (const size_t i : block) parts[partOf(i)].push_back(i);
  std::erase_if(parts, [](const Block& part) { return part.empty(); });
  return parts;
}

// Lines that run across a gutter and stand alone at their height (a caption under two columns) part
// the block into bands: what stands above them, each of them, what stands below. Empty where no
// such line stands.
std::vector<Block> blockSpanningLines(const Block& block, std::span<const QRectF> boxes,
                                      std::span<const double> wordMiddles, const std::vector<Span>& gutters,
                                      double size) {
  std::vector<Block> bands = blockSplit(block, boxes, wordMiddles,
                                        blockGaps(blockSpans(block, boxes, false, 0.05 * size), 0.05 * size), false);
  std::vector<Block> parts;
  bool any = false, lastSpanning = false;
  for (Block& band : bands) {
    double top = boxes[band.front()].top(), bottom = boxes[band.front()].bottom();
    bool crosses = false;
    for (const size_t i : band) {
      top = std::min(top, boxes[i].top());
      bottom = std::max(bottom, boxes[i].bottom());
      // The gutters stand apart in order: only the first that ends past the glyph's left can be under it.
      const auto g = std::upper_bound(gutters.begin(), gutters.end(), boxes[i].left(),
                                      [](double left, const Span& gutter) { return left < gutter.second; });
      crosses = crosses || (boxes[i].width() > 0 && g != gutters.end() && boxes[i].right() > g->first);
    }
    // One line drawn in one go, with no gap as wide as a gutter in it: nothing of the columns
    // stands beside it.
    std::vector<Span> across;
    std::sort(band.begin(), band.end());
    if (crosses && bottom - top <= 1.5 * size && band.back() - band.front() + 1 == band.size())
      for (const size_t i : band)
        if (boxes[i].width() > 0) across.push_back({boxes[i].left(), boxes[i].right()});
    const bool spanning = !across.empty() && blockGaps(std::move(across), ruleGutterWidth(size)).empty();
    if (!spanning && !lastSpanning && !parts.empty()) parts.back().insert(parts.back().end(), band.begin(), band.end());
    else parts.push_back(std::move(band));
    any = any || spanning;
    lastSpanning = spanning;
  }
  if (!any) parts.clear();
  return parts;
}

// Hands `visit` each of the parts' glyphs with its part, in drawing order, until it says to stop;
// whether it did. A block's glyphs mostly stand in a stretch of the drawing few others break into:
// they are marked in a table over that stretch rather than sorted, so that parts of a million
// glyphs tried one cut after another are not sorted, nor held as pairs, each time.
template <typename Visit>
bool blockDrawn(const std::vector<Block>& parts, Visit visit) {
  size_t glyphs = 0, first = SIZE_MAX, last = 0;
  for (const Block& part : parts) {
    glyphs += part.size();
    for (const size_t i : part) {
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  if (glyphs == 0) return false;
  if (last - first < 2 * glyphs) {
    // Parts are fewer than the glyphs of a page, which are bounded far below 2^32.
    std::vector<uint32_t> partOf(last - first + 1, UINT32_MAX);
    for (size_t k = 0; k < parts.size(); ++k)
      for (const size_t i : parts[k]) partOf[i - first] = uint32_t(k);
    for (size_t j = 0; j < partOf.size(); ++j)
      if (partOf[j] != UINT32_MAX && visit(first + j, size_t(partOf[j]))) return true;
    return false;
  }
  std::vector<std::pair<size_t, size_t>> drawn;
  drawn.reserve(glyphs);
  for (size_t k = 0; k < parts.size(); ++k)
    for (const size_t i : parts[k]) drawn.push_back({i, k});
  sortRuns(drawn);
  return std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return visit(d.first, d.second); });
}

// How often the drawing turns from one part to another.
size_t blockTurns(const std::vector<Block>& parts) {
  size_t turns = 0, last = SIZE_MAX;
  blockDrawn(parts, [&](size_t, size_t part) {
    turns += last != SIZE_MAX && part != last;
    last = part;
    return false;
  });
  return turns;
}

// How many lines a block's glyphs were drawn in, counting each turn to another baseline.
size_t blockLines(const Block& block, std::span<const QRectF> boxes, std::span<const double> sizes) {
  size_t lines = 1;
  for (size_t k = 1; k < block.size(); ++k)
    lines += std::abs(boxes[block[k]].bottom() - boxes[block[k - 1]].bottom()) > 0.5 * sizes[block[k]];
  return lines;
}

// Whether glyph `b`, drawn after `a`, runs on from it along one line drawn in one go: nothing but
// blanks drawn between them, on one baseline, either side of a gap no wider than a few of their
// sizes. Where `bidi` is given, only a pair of one way right to left does.
bool blockRunsOn(size_t a, size_t b, std::span<const QRectF> boxes, std::span<const double> sizes,
                 std::span<const signed char> bidi) {
  if (!ruleLineBlanks(b - a - 1)) return false;
  if (!bidi.empty() && (bidi[a] < 0 || bidi[b] < 0 || bidi[a] + bidi[b] == 0)) return false;
  if (std::any_of(boxes.begin() + std::ptrdiff_t(a + 1), boxes.begin() + std::ptrdiff_t(b),
                  [](const QRectF& box) { return box.width() > 0; }))
    return false;
  const double size = std::max(std::min(sizes[a], sizes[b]), 0.1);
  // Either way: right-to-left text is drawn leftwards.
  const double gap = std::max(boxes[b].left() - boxes[a].right(), boxes[a].left() - boxes[b].right());
  return std::abs(boxes[b].bottom() - boxes[a].bottom()) <= 0.3 * size && ruleLineRunsOn(gap, size);
}

// Whether a line drawn in one go runs on from one part into the next: two glyphs drawn one right
// after the other (nothing but blanks between them) on one baseline, either side of a gap no wider
// than a few of their sizes (a chart's row of numbers across a stretch only its marks, drawn
// without width, stand in). Where `bidi` is given, only pairs of one way right to left count.
bool blockLineAcross(const std::vector<Block>& parts, std::span<const QRectF> boxes, std::span<const double> sizes,
                     std::span<const signed char> bidi = {}) {
  size_t a = SIZE_MAX, partA = 0;
  return blockDrawn(parts, [&](size_t b, size_t partB) {
    if (!(boxes[b].width() > 0)) return false;
    const bool runsOn = a != SIZE_MAX && partA != partB && blockRunsOn(a, b, boxes, sizes, bidi);
    a = b;
    partA = partB;
    return runsOn;
  });
}

// For each of `gutters` (in order), whether blockLineAcross finds a line of one way right to left
// running across it when the block is split at that gutter alone: each pair of glyphs drawn one
// right after the other marks the gutters between their words' middles, so that a line of
// thousands of gutters is not split once for each.
std::vector<bool> blockLinesAcross(const Block& block, std::span<const QRectF> boxes, std::span<const double> sizes,
                                   std::span<const double> wordMiddles, const std::vector<Span>& gutters,
                                   std::span<const signed char> bidi) {
  std::vector<size_t> drawn;
  for (const size_t i : block)
    if (boxes[i].width() > 0) drawn.push_back(i);
  sortRuns(drawn);
  std::vector<double> cuts;
  cuts.reserve(gutters.size());
  for (const Span& g : gutters) cuts.push_back((g.first + g.second) / 2);
  // Where a pair's gutters start and end, as a count that rises and falls along them.
  std::vector<int> marks(cuts.size() + 1);
  for (size_t j = 1; j < drawn.size(); ++j) {
    const size_t a = drawn[j - 1], b = drawn[j];
    if (!blockRunsOn(a, b, boxes, sizes, bidi)) continue;
    // Split at one cut, a glyph goes after it where its word's middle is not before the cut's.
    const auto [low, high] = std::minmax(wordMiddles[a], wordMiddles[b]);
    const auto first = std::upper_bound(cuts.begin(), cuts.end(), low);
    const auto end = std::upper_bound(cuts.begin(), cuts.end(), high);
    if (first >= end) continue;
    ++marks[size_t(first - cuts.begin())];
    --marks[size_t(end - cuts.begin())];
  }
  std::vector<bool> across(cuts.size());
  for (size_t k = 0, count = 0; k < cuts.size(); ++k) {
    count = size_t(int(count) + marks[k]);
    across[k] = count > 0;
  }
  return across;
}

// Whether the parts were drawn one after the other, as columns are, rather than row by row
// across, as tables are: each part drawn whole, or the drawing turns from one part to another
// hardly more often than there are parts and less often than the part of fewest lines has lines
// (a table of two rows drawn row by row turns three times); and no line drawn in one go runs on
// from one into the next.
bool blockColumns(const std::vector<Block>& parts, std::span<const QRectF> boxes, std::span<const double> sizes) {
  if (blockLineAcross(parts, boxes, sizes)) return false;
  const size_t turns = blockTurns(parts);
  if (turns < parts.size()) return true;
  if (turns > 2 * parts.size() + 2) return false;
  size_t fewest = SIZE_MAX;
  for (const Block& part : parts) fewest = std::min(fewest, blockLines(part, boxes, sizes));
  return turns < fewest;
}

// The page's words: runs of glyphs drawn one after the other along one line with no more than a
// letter's spacing between them. Each glyph's word, and the middle of that word across.
struct BlockWords {
  std::vector<size_t> word;
  std::vector<double> middle;
};

BlockWords blockWords(std::span<const QRectF> boxes, std::span<const double> sizes) {
  BlockWords words{std::vector<size_t>(boxes.size()), std::vector<double>(boxes.size())};
  for (size_t from = 0; from < boxes.size();) {
    double left = boxes[from].left(), right = boxes[from].right();
    size_t to = from + 1;
    // Each glyph past the first was found placed as the one after the glyph before it.
    const bool placed = blockPlaced(boxes[from], sizes[from]);
    for (; placed && to < boxes.size(); ++to) {
      const QRectF& a = boxes[to - 1];
      const QRectF& b = boxes[to];
      const double size = std::max(std::min(sizes[to - 1], sizes[to]), 0.1);
      if (!blockPlaced(b, sizes[to]) || a.width() <= 0 || b.width() <= 0 ||
          std::abs(a.bottom() - b.bottom()) > 0.3 * size || std::abs(b.left() - a.right()) > 0.3 * size)
        break;
      left = std::min(left, b.left());
      right = std::max(right, b.right());
    }
    for (size_t i = from; i < to; ++i) {
      words.word[i] = from;
      words.middle[i] = (left + right) / 2;
    }
    from = to;
  }
  return words;
}

// Whether a part's lines read as a column of running text rather than as a table's column
// (ruleRunningText); its width into `width`, whether its lines are of ideographs into
// `ideographic`, and into `lined` whether its words line up down the column as a table's cells do
// (ruleRunningWords).
bool blockRunningText(const Block& part, std::span<const QRectF> boxes, std::span<const double> sizes,
                      const BlockWords& words, double& width, bool& ideographic, bool& lined) {
  // Each line's words of two glyphs or more: a table of single glyphs (a font's chart) has none.
  struct Line {
    double bottom, left, right;
    size_t words = 0;
    size_t fullWidth = 0;
  };
  std::vector<Line> lines;
  // The words past each line's first, each its line's number and its span.
  std::vector<std::pair<size_t, Span>> inner;
  double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
  size_t lastWord = SIZE_MAX, glyphs = 0;
  for (const size_t i : part) {
    const QRectF& b = boxes[i];
    if (b.width() <= 0) continue;
    const bool newLine = lines.empty() || std::abs(lines.back().bottom - b.bottom()) > 0.5 * sizes[i];
    if (newLine) lines.push_back({b.bottom(), b.left(), b.right()});
    if (!newLine && words.word[i] != lastWord) inner.push_back({lines.size(), {b.left(), b.right()}});
    else if (!newLine && !inner.empty() && inner.back().first == lines.size())
      inner.back().second = {std::min(inner.back().second.first, b.left()),
                             std::max(inner.back().second.second, b.right())};
    Line& line = lines.back();
    line.left = std::min(line.left, b.left());
    line.right = std::max(line.right, b.right());
    glyphs = words.word[i] == lastWord ? glyphs + 1 : 1;
    line.words += glyphs == 2;
    line.fullWidth += ruleFullWidth(b.width(), sizes[i]);
    lastWord = words.word[i];
    left = std::min(left, b.left());
    right = std::max(right, b.right());
  }
  if (!ruleRunningText(lines.size(), lines.size())) return false;
  width = right - left;
  const double size = blockSize(part, sizes);
  size_t wide = 0;
  const size_t running = size_t(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
    const bool ideographs = ruleIdeographicLine(l.fullWidth);
    wide += ideographs;
    return ruleRunningLine(ideographs ? 5 : l.words, l.left - left, l.right - left, right - left, size);
  }));
  if (!ruleRunningText(lines.size(), running)) return false;
  ideographic = ruleIdeographicText(lines.size(), wide);
  if (ideographic) return true;
  // Words that start or end where one of another line does.
  std::vector<std::pair<double, size_t>> edges;
  edges.reserve(2 * inner.size());
  for (const auto& [line, span] : inner) {
    edges.push_back({span.first, line});
    edges.push_back({span.second, line});
  }
  sortRuns(edges);
  std::vector<bool> aligned(edges.size());
  const double hair = 0.1 * size;
  for (size_t k = 1; k < edges.size(); ++k)
    if (edges[k].first - edges[k - 1].first <= hair && edges[k].second != edges[k - 1].second)
      aligned[k] = aligned[k - 1] = true;
  lined = !ruleRunningWords(edges.size(), size_t(std::count(aligned.begin(), aligned.end(), true)));
  return true;
}

// A block's words and their edges, sorted once for the gutters few words cross, whatever width
// of gutter and column is asked for.
struct BlockEdges {
  // The block's words, each a run of its glyphs in drawing order.
  std::vector<Span> spans;
  // The glyphs by their middles, with their sizes, to find those of a column at once; sorted only
  // once a stretch few words cross asks for its columns, as few blocks have one.
  std::vector<std::pair<double, double>> middles;
  // The words' edges in order; between two edges, a count of the words over that stretch.
  std::vector<std::pair<double, int>> edges;
  // The words' starts and ends each in order, to count those over a stretch at once; sorted only once a
  // stretch few words cross asks, and then once for every width of gutter asked for.
  std::vector<double> starts, ends;
  double left = 0, right = 0;
};

BlockEdges blockEdges(const Block& block, std::span<const QRectF> boxes, const BlockWords& words) {
  BlockEdges e;
  e.spans.reserve(block.size());
  size_t last = SIZE_MAX;
  for (const size_t i : block) {
    if (boxes[i].width() <= 0) continue;
    if (words.word[i] == last)
      e.spans.back() = {std::min(e.spans.back().first, boxes[i].left()),
                        std::max(e.spans.back().second, boxes[i].right())};
    else e.spans.push_back({boxes[i].left(), boxes[i].right()});
    last = words.word[i];
  }
  if (e.spans.empty()) return e;
  e.left = e.spans.front().first;
  e.right = e.left;
  for (const Span& s : e.spans) {
    e.left = std::min(e.left, s.first);
    e.right = std::max(e.right, s.second);
  }
  e.edges.reserve(2 * e.spans.size());
  auto byStart = [](const Span& a, const Span& b) { return a.first < b.first; };
  auto byEnd = [](const Span& a, const Span& b) { return a.second < b.second; };
  if (std::is_sorted(e.spans.begin(), e.spans.end(), byStart) &&
      std::is_sorted(e.spans.begin(), e.spans.end(), byEnd)) {
    // Starts and ends each in order already (words side by side, or a million glyphs drawn at one
    // place): merged as they stand, an end before a start at the same place, as sorting would.
    for (size_t i = 0, j = 0; i < e.spans.size() || j < e.spans.size();) {
      if (j < e.spans.size() && (i == e.spans.size() || e.spans[j].second <= e.spans[i].first))
        e.edges.push_back({e.spans[j++].second, -1});
      else e.edges.push_back({e.spans[i++].first, 1});
    }
    return e;
  }
  for (const Span& s : e.spans) {
    e.edges.push_back({s.first, 1});
    e.edges.push_back({s.second, -1});
  }
  sortRuns(e.edges);
  return e;
}

// Whether the parts are columns of running text of one width: such columns stand apart at a gutter
// clear down the block however they were drawn.
bool blockRunningColumns(const std::vector<Block>& parts, std::span<const QRectF> boxes, std::span<const double> sizes,
                         const BlockWords& words) {
  double narrowest = std::numeric_limits<double>::max(), widest = 0;
  bool ideographs = false, lined = false;
  for (const Block& part : parts) {
    double width = 0;
    bool ideographic = false, partLined = false;
    if (!blockRunningText(part, boxes, sizes, words, width, ideographic, partLined)) return false;
    ideographs = ideographs || ideographic;
    lined = lined || partLined;
    narrowest = std::min(narrowest, width);
    widest = std::max(widest, width);
  }
  // Beside a column of Chinese or Japanese text, one of running lines is its translation, not a
  // table's cells, however its words happen to line up.
  return (ideographs || !lined) && ruleOneWidth(narrowest, widest);
}

// Gutters that a few words cross: stretches at least `width` wide that at most ruleStrayWords of the
// block's words reach into, with a column on each side at least as wide as `columnWidth` of the
// column's own glyphs.
std::vector<Span> blockCrossedGutters(BlockEdges& e, const Block& block, std::span<const QRectF> boxes,
                                      std::span<const double> sizes, double size, double width,
                                      double (*columnWidth)(double glyphSize)) {
  const std::vector<Span>& spans = e.spans;
  if (spans.empty()) return {};
  const size_t stray = ruleStrayWords(spans.size());
  const double left = e.left, right = e.right;
  std::vector<double>&starts = e.starts, &ends = e.ends;
  auto over = [&](double from, double to) {
    if (starts.empty()) {
      starts.reserve(spans.size());
      ends.reserve(spans.size());
      for (const Span& s : spans) {
        starts.push_back(s.first);
        ends.push_back(s.second);
      }
      // Words come line by line, each line in order.
      sortRuns(starts);
      sortRuns(ends);
    }
    // A word that ends before `from` starts before `to` too.
    return size_t(std::lower_bound(starts.begin(), starts.end(), to) - starts.begin()) -
           size_t(std::upper_bound(ends.begin(), ends.end(), from) - ends.begin());
  };
  // What the columns' glyphs are looked at for, bounded by a few times their number.
  size_t looks = 0;
  const size_t mostLooks = 16 * e.middles.size() + 65'536;
  // A column is as wide as several of its own glyphs' sizes: a sidebar in small print beside a
  // slide's text is one.
  std::vector<double> inside;
  auto column = [&](double from, double to) {
    const auto first = std::lower_bound(e.middles.begin(), e.middles.end(), std::pair{from, -1.0});
    const auto end = std::upper_bound(first, e.middles.end(), std::pair{to, std::numeric_limits<double>::max()});
    looks += size_t(end - first);
    if (first == end || looks > mostLooks) return false;
    inside.clear();
    for (auto m = first; m != end; ++m) inside.push_back(m->second);
    const auto middle = inside.begin() + std::ptrdiff_t(inside.size() / 2);
    std::nth_element(inside.begin(), middle, inside.end());
    return to - from >= columnWidth(std::max(*middle, 0.1));
  };
  const std::vector<std::pair<double, int>>& edges = e.edges;
  // Edges as close as this count as one: right-aligned numbers end a hair apart.
  const double edge = 0.1 * size;
  // The stretches few words cross, then the widest of them first each where the columns beside it
  // stay wide enough: a gap between a column's leader dots and its numbers is no gutter beside
  // the wider one after them.
  std::vector<Span> candidates;
  double runStart = 0;
  bool inRun = false;
  int cover = 0;
  for (size_t k = 0; k < edges.size();) {
    const double at = edges[k].first;
    // Each pass takes at least one edge, so that the loop ends whatever the numbers.
    do cover += edges[k++].second;
    while (k < edges.size() && edges[k].first == at);
    const bool low = size_t(cover) <= stray && at < right;
    if (low && !inRun) runStart = at;
    if (!low && inRun && at - runStart >= width && over(runStart + edge, at - edge) <= stray)
      candidates.push_back({runStart, at});
    inRun = low;
  }
  if (candidates.empty()) return {};
  if (e.middles.empty()) {
    e.middles.reserve(block.size());
    for (const size_t i : block) e.middles.push_back({boxes[i].center().x(), sizes[i]});
    sortRuns(e.middles);
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Span& a, const Span& b) { return a.second - a.first > b.second - b.first; });
  std::vector<Span> gutters;
  for (const Span& c : candidates) {
    const auto after = std::lower_bound(gutters.begin(), gutters.end(), c);
    const double from = after == gutters.begin() ? left : std::prev(after)->second;
    const double to = after == gutters.end() ? right : after->first;
    if (column(from, c.first) && column(c.second, to)) gutters.insert(after, c);
  }
  return gutters;
}

// Whether any gutter of `a` overlaps one of `b`; each stands apart from the next, in order.
bool blockOverlap(const std::vector<Span>& a, const std::vector<Span>& b) {
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i].first < b[j].second && b[j].first < a[i].second) return true;
    if (a[i].second < b[j].second) ++i;
    else ++j;
  }
  return false;
}

// Whether the block's glyphs stand apart at the gutters: none runs over one by more than a hair
// (right-aligned numbers end a hair apart), and some gutter has glyphs on both sides.
bool blockWithin(const Block& block, std::span<const QRectF> boxes, std::span<const double> sizes,
                 const std::vector<Span>& gutters) {
  if (gutters.empty()) return false;
  // The widest gutter of each stretch of 2^k from each one, for those a wide glyph covers whole;
  // made once one does.
  std::vector<std::vector<double>> widest;
  auto widestOf = [&](size_t from, size_t to) {
    if (widest.empty()) {
      widest.emplace_back();
      for (const Span& g : gutters) widest[0].push_back(g.second - g.first);
      for (size_t k = 1; (size_t(1) << k) <= gutters.size(); ++k) {
        const std::vector<double>& half = widest[k - 1];
        std::vector<double> next(gutters.size() - (size_t(1) << k) + 1);
        for (size_t j = 0; j < next.size(); ++j) next[j] = std::max(half[j], half[j + (size_t(1) << (k - 1))]);
        widest.push_back(std::move(next));
      }
    }
    const size_t k = size_t(std::bit_width(to - from) - 1);
    return std::max(widest[k][from], widest[k][to - (size_t(1) << k)]);
  };
  double first = std::numeric_limits<double>::max(), last = std::numeric_limits<double>::lowest();
  for (const size_t i : block) {
    const QRectF& b = boxes[i];
    if (b.width() <= 0) continue;
    // The gutters under the glyph, in order: those it covers whole, and one at each end.
    const auto from = std::upper_bound(gutters.begin(), gutters.end(), b.left(),
                                       [](double left, const Span& g) { return left < g.second; });
    const auto to =
        std::lower_bound(from, gutters.end(), b.right(), [](const Span& g, double right) { return g.first < right; });
    auto over = [&](const Span& g) { return std::min(b.right(), g.second) - std::max(b.left(), g.first); };
    if (from != to && (over(*from) > 0.1 * sizes[i] || over(*std::prev(to)) > 0.1 * sizes[i])) return false;
    if (to - from > 2 &&
        widestOf(size_t(from - gutters.begin()) + 1, size_t(to - gutters.begin()) - 1) > 0.1 * sizes[i])
      return false;
    first = std::min(first, b.center().x());
    last = std::max(last, b.center().x());
  }
  // Some gutter has a glyph's middle before it and one at or past it.
  return std::any_of(gutters.begin(), gutters.end(), [&](const Span& g) { return first < g.first && last >= g.first; });
}

// The widest of `gaps`, widest first, to be tried one at a time.
std::vector<Span> blockWidestGaps(std::vector<Span> gaps) {
  std::stable_sort(gaps.begin(), gaps.end(),
                   [](const Span& a, const Span& b) { return a.second - a.first > b.second - b.first; });
  if (gaps.size() > ruleLoneGaps()) gaps.resize(ruleLoneGaps());
  return gaps;
}

// What was measured of a block while it stood as a band of the block it was cut from, so that its
// glyphs are not sorted again for the same answers once it is a block of its own.
struct BlockMeasures {
  bool measured = false;
  std::vector<Span> gutters, lone;
  bool crossedMeasured = false;
  std::vector<Span> crossed;
  std::optional<BlockEdges> edges;
  std::optional<double> size;
  // The bands drawn by turns the block is one of, and its place among them down the page (blockReadDown).
  std::optional<std::pair<size_t, size_t>> down;
};

void blockMeasureGutters(const Block& block, std::span<const QRectF> boxes, double size, BlockMeasures& m) {
  if (m.measured) return;
  m.gutters = blockGutters(block, boxes, size, &m.lone);
  m.measured = true;
}

BlockEdges& blockMeasureEdges(const Block& block, std::span<const QRectF> boxes, const BlockWords& words,
                              BlockMeasures& m) {
  if (!m.edges) m.edges = blockEdges(block, boxes, words);
  return *m.edges;
}

const std::vector<Span>& blockMeasureCrossed(const Block& block, std::span<const QRectF> boxes,
                                             std::span<const double> sizes, const BlockWords& words, double size,
                                             BlockMeasures& m) {
  if (!m.crossedMeasured) {
    m.crossed = blockCrossedGutters(blockMeasureEdges(block, boxes, words, m), block, boxes, sizes, size,
                                    ruleGutterWidth(size), ruleColumnWidth);
    m.crossedMeasured = true;
  }
  return m.crossed;
}

// Bands, in order down the page, that the drawing turns between by turns, starting on the upper one
// (the rows of a table drawn column by column, down each column): each that is cut no further reads
// where one of them was drawn, top to bottom, rather than where its own middle was. Each run of them is
// one of `runs`, counted on.
void blockReadDown(const std::vector<Block>& bands, std::vector<BlockMeasures>& measures, size_t& runs) {
  // Bands drawn one wholly before the other are not looked at further.
  auto byTurns = [](const Block& upper, const Block& lower) {
    const auto [upperFirst, upperLast] = std::minmax_element(upper.begin(), upper.end());
    const size_t lowerFirst = *std::min_element(lower.begin(), lower.end());
    const bool inside = lowerFirst > *upperFirst && lowerFirst < *upperLast;
    return inside && blockTurns({upper, lower}) > 2;
  };
  for (size_t first = 0, end = 1; first < bands.size(); first = end++) {
    while (end < bands.size() && byTurns(bands[end - 1], bands[end])) ++end;
    if (end - first < 2) continue;
    for (size_t b = first; b < end; ++b) measures[b].down = std::pair(runs, b - first);
    ++runs;
  }
}

// The block parted at its gutters into columns drawn one after the other; empty where its gutters
// part none, with `m.gutters` those found. Where the gutters together do not part columns, one of
// them alone may (two columns, each with a table of its own), or a gap passed over for them (the
// one between two charts, where one inside the first was taken); the widest first.
std::vector<Block> blockColumnParts(const Block& block, std::span<const QRectF> boxes, std::span<const double> sizes,
                                    const BlockWords& words, double size, BlockMeasures& m) {
  blockMeasureGutters(block, boxes, size, m);
  const std::vector<Span>& gutters = m.gutters;
  if (gutters.empty()) return {};
  std::vector<Span> lone = m.lone;
  // Columns of running text part whatever order they were drawn in; a table's stay together.
  auto columns = [&](const std::vector<Block>& parts) {
    return blockColumns(parts, boxes, sizes) || blockRunningColumns(parts, boxes, sizes, words);
  };
  std::vector<Block> parts = blockSplit(block, boxes, words.middle, gutters, true);
  if (gutters.size() > 1) lone.insert(lone.end(), gutters.begin(), gutters.end());
  for (const Span& gap : blockWidestGaps(std::move(lone))) {
    if (columns(parts)) break;
    parts = blockSplit(block, boxes, words.middle, {gap}, true);
  }
  if (!columns(parts)) parts.clear();
  return parts;
}

// Consecutive bands whose gutters line up, as [first, end) of each run.
std::vector<std::pair<size_t, size_t>> blockRuns(const std::vector<std::vector<Span>>& gutters) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t b = 0; b < gutters.size(); ++b) {
    if (b > 0 && blockOverlap(gutters[b - 1], gutters[b])) runs.back().second = b + 1;
    else runs.push_back({b, b + 1});
  }
  return runs;
}

}  // namespace

std::vector<ReadingBlock> readingBlocks(std::span<const QRectF> boxes, std::span<const double> sizes,
                                        std::span<const signed char> bidi) {
  std::vector<ReadingBlock> blocks;
  if (boxes.empty()) return blocks;
  // A glyph placed past any page (a matrix that overflowed to infinity or NaN) reads in a block of
  // its own: the measures below then only meet numbers whose sums and sorts stay defined.
  Block all, unplaced;
  all.reserve(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) (blockPlaced(boxes[i], sizes[i]) ? all : unplaced).push_back(i);
  // Of each block, the bands drawn by turns it is one of, and its place among them.
  std::vector<std::optional<std::pair<size_t, size_t>>> down;
  size_t downRuns = 0;
  if (!unplaced.empty()) {
    const size_t middle = unplaced[unplaced.size() / 2];
    blocks.push_back({std::move(unplaced), {}, middle});
    down.emplace_back();
  }
  if (all.empty()) return blocks;
  // Blocks still to cut, the next to read at the back, with what is known of each.
  std::vector<std::pair<Block, BlockMeasures>> pending;
  pending.push_back({std::move(all), {}});
  const BlockWords words = blockWords(boxes, sizes);
  int cuts = 0;
  size_t looks = 0;
  // Whether one more cut, of so many glyphs, is within the page's bounds.
  auto cutLeft = [&](size_t glyphs) {
    looks += glyphs;
    return ruleCutsLeft(++cuts) && ruleLooksLeft(looks, boxes.size());
  };
  while (!pending.empty()) {
    Block block = std::move(pending.back().first);
    BlockMeasures measures = std::move(pending.back().second);
    pending.pop_back();
    std::vector<Block> parts;
    // What is known of each part, where anything is.
    std::vector<BlockMeasures> partMeasures;
    std::vector<double> rows;
    if (block.size() > 1 && cutLeft(block.size())) {
      const double size = measures.size ? *measures.size : blockSize(block, sizes);
      parts = blockColumnParts(block, boxes, sizes, words, size, measures);
      // A table's cells stand between the gutters, but a right-to-left line drawn in one go across one
      // (with wide gaps between its words) is no row of cells: they would read left to right.
      if (parts.empty() && !measures.gutters.empty()) {
        const std::vector<bool> across =
            bidi.empty() ? std::vector<bool>(measures.gutters.size())
                         : blockLinesAcross(block, boxes, sizes, words.middle, measures.gutters, bidi);
        for (size_t k = 0; k < measures.gutters.size(); ++k)
          if (!across[k]) rows.push_back((measures.gutters[k].first + measures.gutters[k].second) / 2);
      }
      // Bands, where the gutters part no columns: a table's rows, or columns above a line that
      // runs across their gutter (a page number in the middle).
      if (parts.empty()) {
        parts = blockSplit(block, boxes, words.middle,
                           blockGaps(blockSpans(block, boxes, false, ruleBandGap(size)), ruleBandGap(size)), false);
        // Bands whose gutters line up are one stretch of the same columns, read column by column.
        std::vector<std::vector<Span>> bandGutters;
        // A block of one band is that band, measured already.
        std::vector<BlockMeasures> bandMeasures(parts.size());
        if (parts.size() == 1) bandMeasures.front() = std::move(measures);
        for (size_t b = 0; b < parts.size(); ++b) {
          const double partSize = parts.size() == 1 ? size : blockSize(parts[b], sizes);
          bandMeasures[b].size = partSize;
          blockMeasureGutters(parts[b], boxes, partSize, bandMeasures[b]);
          // A band with an overfull line in one of its columns still lines up with the others.
          bandGutters.push_back(bandMeasures[b].gutters.empty()
                                    ? blockMeasureCrossed(parts[b], boxes, sizes, words, partSize, bandMeasures[b])
                                    : bandMeasures[b].gutters);
        }
        // A band of a few short words in each column (a row of a chart's labels) shows no columns
        // of its own; it takes those of the band beside it whose gutters its words stand apart at,
        // where the stretch it so joins reads as columns each drawn whole, one after the other
        // (charts side by side, not entries each with a note in the margin).
        std::vector<std::vector<Span>> taken = bandGutters;
        for (size_t b = 1; b < parts.size(); ++b)
          if (taken[b].empty() && blockWithin(parts[b], boxes, sizes, taken[b - 1])) taken[b] = taken[b - 1];
        for (size_t b = parts.size(); b > 1; --b)
          if (taken[b - 2].empty() && blockWithin(parts[b - 2], boxes, sizes, taken[b - 1]))
            taken[b - 2] = taken[b - 1];
        const std::vector<std::pair<size_t, size_t>> runs = blockRuns(bandGutters);
        std::vector<Block> joined;
        auto joinedSize = [&](size_t first, size_t end) {
          size_t glyphs = 0;
          for (size_t b = first; b < end; ++b) glyphs += parts[b].size();
          return glyphs;
        };
        // The bands are moved where `take` says none is looked at again, else copied (a stretch tried whole).
        auto join = [&](size_t first, size_t end, bool take) {
          joined.emplace_back();
          if (take) joined.back() = std::move(parts[first]);
          for (size_t b = take ? first + 1 : first; b < end; ++b)
            joined.back().insert(joined.back().end(), parts[b].begin(), parts[b].end());
          // A band's measures go with it, moved (no band is looked at again once joined); a block of
          // one band keeps them itself.
          partMeasures.push_back(end - first == 1 && bandMeasures.size() > 1 ? std::move(bandMeasures[first])
                                                                             : BlockMeasures());
        };
        auto run = runs.begin();
        for (const auto& [first, end] : blockRuns(taken)) {
          const auto runEnd = std::find_if(run, runs.end(), [end](const auto& r) { return r.first >= end; });
          // Each stretch so tried counts as a cut: a page of many cannot take long.
          if (runEnd - run > 1 && cutLeft(joinedSize(first, end))) {
            join(first, end, false);
            BlockMeasures stretch;
            const std::vector<Block> columns =
                blockColumnParts(joined.back(), boxes, sizes, words, blockSize(joined.back(), sizes), stretch);
            if (!columns.empty() && blockTurns(columns) < columns.size()) {
              run = runEnd;
              continue;
            }
            joined.pop_back();
            partMeasures.pop_back();
          }
          for (; run != runEnd; ++run) {
            // Bands of one stretch that is no columns as a whole (a paragraph in two languages side by
            // side, drawn row by row, over a list of entries across both) each go on alone where one of
            // them is columns of running text, or a table's row of cells drawn each whole, one after the
            // other, with lines wrapped in them: a cell's lines read together.
            bool apart = false;
            for (size_t b = run->first;
                 b < run->second && run->second - run->first > 1 && !apart && cutLeft(parts[b].size()); ++b) {
              BlockMeasures band = bandMeasures[b];
              const std::vector<Block> columns =
                  blockColumnParts(parts[b], boxes, sizes, words, blockSize(parts[b], sizes), band);
              apart = !columns.empty() && (blockRunningColumns(columns, boxes, sizes, words) ||
                                           (blockTurns(columns) < columns.size() &&
                                            std::any_of(columns.begin(), columns.end(), [&](const Block& cell) {
                                              return blockLines(cell, boxes, sizes) > 1;
                                            })));
            }
            if (!apart) join(run->first, run->second, true);
            else
              for (size_t b = run->first; b < run->second; ++b) join(b, b + 1, true);
          }
        }
        parts = std::move(joined);
        blockReadDown(parts, partMeasures, downRuns);
        if (bandMeasures.size() == 1) measures = std::move(bandMeasures.front());
      }
      if (parts.size() < 2 && rows.empty()) {
        // Only columns drawn one after the other: a river down a paragraph drawn line by line is no
        // gutter.
        parts.clear();
        partMeasures.clear();
        const std::vector<Span>& crossed = blockMeasureCrossed(block, boxes, sizes, words, size, measures);
        if (!crossed.empty()) {
          parts = blockSpanningLines(block, boxes, words.middle, crossed, size);
          if (parts.empty()) {
            parts = blockSplit(block, boxes, words.middle, crossed, true);
            if (!blockColumns(parts, boxes, sizes)) parts.clear();
          }
        }
        // A single line is no columns however it was drawn (a table's heading row).
        if (parts.empty() && blockLines(block, boxes, sizes) > 1) {
          const std::vector<Span> narrow =
              blockCrossedGutters(blockMeasureEdges(block, boxes, words, measures), block, boxes, sizes, size,
                                  ruleNarrowGutterWidth(size), ruleNarrowColumnWidth);
          // Parts drawn each whole, with no line drawn in one go running on from one into the next.
          auto whole = [&](const std::vector<Block>& split) {
            return blockTurns(split) < split.size() && !blockLineAcross(split, boxes, sizes);
          };
          if (!narrow.empty()) parts = blockSplit(block, boxes, words.middle, narrow, true);
          // Where the gaps together do not part columns drawn each whole, the widest alone may (a table
          // drawn row by row beside a formula).
          if (!whole(parts)) {
            parts.clear();
            for (const Span& gap : blockWidestGaps(narrow))
              if (std::vector<Block> split = blockSplit(block, boxes, words.middle, {gap}, true); whole(split)) {
                parts = std::move(split);
                break;
              }
          }
        }
      }
    }
    if (parts.size() < 2) {
      blocks.push_back({std::move(block), std::move(rows)});
      down.push_back(measures.down);
      continue;
    }
    partMeasures.resize(parts.size());
    for (size_t k = parts.size(); k > 0; --k)
      pending.push_back({std::move(parts[k - 1]), std::move(partMeasures[k - 1])});
  }
  // Blocks read in the order they were drawn, which is the order their writer meant wherever
  // the page does not show otherwise: a column drawn first reads first, a heading drawn before
  // the columns reads before them. A block is placed by the middle of its glyphs, so that a glyph
  // drawn long before the rest (a watermark's letter among lines of text) does not bring it first.
  for (ReadingBlock& block : blocks) {
    sortRuns(block.glyphs);
    block.readsAt = block.glyphs[block.glyphs.size() / 2];
  }
  // Bands drawn by turns read top to bottom, each where one of them was drawn.
  std::vector<std::vector<std::pair<size_t, size_t>>> downBlocks(downRuns);
  for (size_t k = 0; k < blocks.size(); ++k)
    if (down[k]) downBlocks[down[k]->first].push_back({down[k]->second, k});
  std::vector<size_t> at;
  for (std::vector<std::pair<size_t, size_t>>& run : downBlocks) {
    std::sort(run.begin(), run.end());
    at.clear();
    for (const auto& [place, k] : run) at.push_back(blocks[k].readsAt);
    std::sort(at.begin(), at.end());
    for (size_t j = 0; j < run.size(); ++j) blocks[run[j].second].readsAt = at[j];
  }
  std::sort(blocks.begin(), blocks.end(),
            [](const ReadingBlock& a, const ReadingBlock& b) { return a.readsAt < b.readsAt; });
  return blocks;
}

}  // namespace pdf
