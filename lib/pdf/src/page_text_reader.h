#pragma once

#include "text_line_order.h"

#include <QString>

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace pdf {

struct ReaderFont;
struct ReaderPiece;

// Reads the text pages draw, from their content streams: the text state, each font's codes to
// Unicode (its ToUnicode map, else its encoding) and widths, marked spans that say their own text
// (ActualText) as one piece. Glyphs gather into lines by their baselines, whichever of the four
// right-angle ways they run (a vertical font's down its columns), gaps become spaces, and every line reads in logical
// order (logicalLine). One reader per document: it keeps the fonts it has read for the pages after, which mostly use
// them again, up to kFontBytes.
class PageTextReader {
 public:
  // Past these a page reads no further: Form XObjects inside each other, operators, glyphs (a
  // string of a hundred million letters would otherwise ask for gigabytes of boxes) and the UTF-16
  // units of their text (a glyph may stand for thousands). Each one reached is told by readInPart().
  static constexpr int kMaxFormDepth = 8;
  static constexpr long kMaxOperators = 4'000'000;
  static constexpr size_t kMaxGlyphs = 1'000'000;
  static constexpr size_t kMaxTextUnits = 1'000'000;

  PageTextReader();
  ~PageTextReader();

  // The page's lines, a line break between them: its blocks in the order they were drawn, whichever
  // way each one's text runs, the lines of each top to bottom as that text stands. One box per UTF-16 unit of
  // the text, in the page's top-left points (empty at line breaks). Throws nothing but bad_alloc: what
  // cannot be read (a stream that will not decode, an operator on a broken object) is skipped and
  // the page read on. With `wanted`, a page is laid out only if it says yes to the characters its
  // glyphs stand for (joined in the order drawn), and reads empty else: Find skips the layout of
  // pages that cannot hold what it looks for.
  LogicalLine read(QPDFPageObjectHelper page, const std::function<bool(const QString&)>& wanted = {});
  // Why the page last read was read in part, a phrase for the user such as "a form on it could
  // not be decoded" (several joined by "; "); empty when all of it was read.
  const QString& readInPart() const { return readInPart_; }

  // The font a font dictionary describes, read once.
  std::shared_ptr<const ReaderFont> font(QPDFObjectHandle dictionary);

 private:
  // The memory the kept fonts may take; past it those used longest ago are read again if needed.
  static constexpr size_t kFontBytes = 8u << 20;
  struct CachedFont {
    std::shared_ptr<const ReaderFont> font;
    long page = 0;  // the last page that used it, as counted by pages_
    size_t bytes = 0;
  };
  std::map<QPDFObjGen, CachedFont> fonts_;
  size_t fontBytes_ = 0;
  long pages_ = 0;
  // What the page being read draws; kept between pages, whose thousands of glyphs would otherwise
  // each time fill memory fresh from the system, up to kKeptPieces.
  static constexpr size_t kKeptPieces = 65'536;
  std::vector<ReaderPiece> pieces_;
  QString readInPart_;
};

}  // namespace pdf
