#pragma once

#include "cid_map.h"
#include "cid_unicode.h"
#include "code_table.h"

#include <QString>

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string_view>

namespace pdf {

// What reading text needs of a font: how many bytes a code takes, what each code stands for and
// how far it advances (in text space at size 1), and the height of its glyphs around the baseline.
struct ReaderFont {
  // How a composite font's codes give its CIDs: the code is the CID (Identity), the code is the
  // character itself in UTF-16 (the Uni…-UCS2 and Uni…-UTF16 maps), a CMap gives them (the
  // document's own, or a predefined one of legacy codes), or none of these (other predefined maps).
  enum class Codes { identity, utf16, cmap, other };
  // How a glyph of a vertical font stands (W2, DW2), in text space at size 1: how far it advances
  // (negative: down) and where its vertical origin stands from its horizontal one. `ownOrigin`
  // false: the origin's x is half the glyph's width, as where W2 names no glyph.
  struct VerticalMetric {
    float advance = -1.f;
    float originX = 0.f;
    float originY = 0.88f;
    bool ownOrigin = false;
  };

  int codeBytes = 1;
  Codes codes = Codes::identity;
  // By code: the font's own characters (its encoding, its ToUnicode map).
  CodeTable<QString> unicode{256, QString()};
  // By code for a simple font, by CID for a composite one (by code where the codes are UTF-16).
  CodeTable<float> widths{256, 0.f};
  // The character collection whose published characters stand for CIDs the font's own map lacks.
  CidCollection collection = CidCollection::none;
  // The CMap of Codes::cmap.
  CidMap cidMap;
  // Writing mode 1 (an Identity-V or other vertical CMap): glyphs advance down the page.
  bool vertical = false;
  // By CID, as the widths.
  CodeTable<VerticalMetric> verticalMetrics;
  double ascent = 0.8;
  double descent = -0.2;
  // The height of a Type 3 font's glyphs in text space at size 1, as its bounding box and matrix
  // give it where its glyph space is far from a thousand units to the size (a font drawn in pixels
  // is a hundred units high and scaled down by its text matrix); ascent and descent are in these
  // units. Whether its matrix turns glyphs upside down (as writers that draw with a text matrix
  // flipped back do) or mirrors them.
  double em = 1;
  bool upsideDown = false;
  bool mirrored = false;

  // Reads a font dictionary; a font it cannot read reads as codes without text.
  static ReaderFont read(QPDFObjectHandle font);
  // The next code of `bytes` from `at` (advanced past it).
  uint32_t next(std::string_view bytes, size_t& at) const;
  // What a code stands for; empty for a code without text. The font's own text, asked for at each glyph, is found
  // without a call.
  QString text(uint32_t code) const {
    const QString& own = unicode[code];
    return own.isEmpty() ? derivedText(code) : own;
  }
  // The text of a code the font gives none of its own: by its UTF-16 map, or its collection's characters.
  QString derivedText(uint32_t code) const;
  // How far a code advances, at size 1.
  float width(uint32_t code) const { return widths[codes == Codes::cmap ? cidMap.cid(code) : code]; }
  const VerticalMetric& verticalMetric(uint32_t code) const {
    return verticalMetrics[codes == Codes::cmap ? cidMap.cid(code) : code];
  }
  // Roughly the memory the font holds, for a cache's bound.
  size_t bytes() const;
};

}  // namespace pdf
