#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

namespace pdf {

// What one glyph or one marked span draws on a line: the characters it stands for, in their own
// reading order, and its box in the page's top-left points.
struct LinePiece {
  QString text;
  QRectF box;
};

// A line as it reads: its characters and, for each UTF-16 unit of them, the box it was drawn in.
struct LogicalLine {
  QString text;
  QList<QRectF> boxes;
};

// The reading order of a line whose pieces are given as they stand, left to right: the levels the
// Unicode bidirectional algorithm (ICU) gives the line as it stands, with the paragraph's
// direction from its first strong character, undo the reordering that drew it. A piece stays whole (a ligature, a span,
// a character with its marks), and so do ZWJ sequences and variation selectors, and a word of left-to-right letters
// with its digits ("2R" beside right-to-left text). Both the extractor and Find read lines through this one function.
LogicalLine logicalLine(std::vector<LinePiece> pieces);

// Whether a piece only means something with the one before it (a mark, a joiner, a variation
// selector, an emoji modifier), or that one asks for it (ends in a joiner).
bool joinsPreviousPiece(const QString& previous, const QString& text);

// Combining marks in canonical order, in place (so that marks drawn in another order compare
// equal); the length does not change. `boxes`, when not null, follow their characters.
void orderCombiningMarks(QString& text, QList<QRectF>* boxes = nullptr);
// The same as an order of `text`'s units: at each index, the index of the unit that goes there;
// empty when the marks are in canonical order already.
std::vector<qsizetype> canonicalMarkOrder(const QString& text);

}  // namespace pdf
