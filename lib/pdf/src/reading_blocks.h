#pragma once

#include <QRectF>

#include <cstddef>

#include <span>
#include <vector>

namespace pdf {

// The blocks a page's glyphs form, each the indices of its glyphs in drawing order: columns and
// bands across the page, cut where the page is blank between them (an XY-cut), so that the lines
// of one never run on into another; columns drawn one after the other are also cut where only a
// few words cross their gutter (an overfull line) or where a narrower gap parts them, and a row of short words
// between such columns (a chart's labels) goes with them. Blocks come in the order they were drawn. `boxes` stand
// in the frame their text runs in (left to right, lines top to bottom); a box without width
// (a drawn space) goes with the block around it but does not hold a gap closed. `sizes` are the glyphs' font sizes,
// which measure the gaps. A block whose parts were drawn row by row across its gutters (a table) stays whole, unless
// they are columns of running text of one width, with the gutters (where across the frame each stands) that no line of
// it runs over; not those a line of one way right to left drawn in one go runs across, where `bidi` gives the way each
// glyph's letters run: 1 right to left, -1 left to right, 0 neither (digits, punctuation). A glyph placed past any page
// (a box or size not finite, or beyond a billion points) reads in a block of its own. Blocks come in the order of
// `readsAt`, a glyph's index: where the middle of its glyphs was drawn, or for the rows of a table drawn column by
// column, one row's after the other's down the table.
struct ReadingBlock {
  std::vector<size_t> glyphs;
  std::vector<double> gutters;
  size_t readsAt = 0;
};

std::vector<ReadingBlock> readingBlocks(std::span<const QRectF> boxes, std::span<const double> sizes,
                                        std::span<const signed char> bidi = {});

}  // namespace pdf
