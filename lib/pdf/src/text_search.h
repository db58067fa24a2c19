#pragma once

#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <utility>
#include <vector>

namespace pdf {

// A text to find in pages' read text, as a user types what they see. Both sides are compared in one folded form:
// case ignored; letters, ligatures and styled forms (mathematical letters, superscripts) by their plain decomposed
// spelling, marks in canonical order, a dotless i or j under an accent as the dotted letter; curly quotes, primes and
// hyphen-like dashes as the ASCII ones; a spaced ellipsis as three full stops; control and invisible format
// characters (soft hyphens, direction marks, zero-width spaces and non-joiners) left out. White space in it matches
// any white space (a line end included) or none, since a drawn gap may or may not have been written as a space; a
// word hyphenated at a line end is found by its whole spelling and by the hyphenated one, and a line end between two
// characters of Chinese, Japanese or Korean matches nothing typed. A match never ends between a letter and its marks.
class TextSearch {
 public:
  explicit TextSearch(const QString& text);

  // Whether there is anything to find.
  bool isEmpty() const;
  // Where it stands in a page's text: each match's first UTF-16 unit and the one past its last, in order.
  std::vector<std::pair<qsizetype, qsizetype>> spans(const QString& pageText) const;
  // Whether a page whose glyphs stand for `drawn` (their characters joined in any order, before the page is laid out
  // in lines) may hold it: false when a character it needs is on none of them, so that the page need not be laid out.
  bool mayOccurIn(const QString& drawn) const;
  // The rectangles of the match at `span` (one of spans()) on a page whose text is `pageText` and whose characters
  // were drawn in `boxes` (one per UTF-16 unit, empty at line ends): one per line it spans.
  static QList<QRectF> rectangles(const QString& pageText, const QList<QRectF>& boxes,
                                  std::pair<qsizetype, qsizetype> span);

 private:
  QRegularExpression pattern_;
  bool empty_ = true;
  // The characters every match holds, case folded, sorted.
  std::vector<char32_t> needed_;
};

}  // namespace pdf
