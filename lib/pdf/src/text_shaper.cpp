#include "text_shaper.h"

#include "embedded_font.h"
#include "pdf/font.h"

#include <QLoggingCategory>
#include <QStandardPaths>

#include <hb.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

namespace pdf {

namespace {

Q_LOGGING_CATEGORY(lcPdfText, "veltrane.pdf")

constexpr char32_t shaperReplacement = 0xFFFD;

bool shaperRightToLeft(char32_t c) {
  if (c < 0x590) return false;
  switch (u_charDirection(UChar32(c))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE: return true;
    default: return false;
  }
}

// One character of a line and the face that draws it.
struct ShaperChar {
  char32_t c;
  int at, length;      // in UTF-16 units of the line
  EmbeddedFont* font;  // null: the chosen font
  bool replaced;
  int level;  // bidirectional embedding level
};

// A line's characters, surrogate pairs joined.
std::vector<ShaperChar> shaperChars(QStringView line) {
  std::vector<ShaperChar> chars;
  for (qsizetype i = 0; i < line.size(); ++i) {
    ShaperChar sc{line[i].unicode(), int(i), 1, nullptr, false, 0};
    if (QChar::isHighSurrogate(sc.c) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
      sc.c = QChar::surrogateToUcs4(line[i], line[i + 1]);
      sc.length = 2;
      ++i;
    }
    chars.push_back(sc);
  }
  return chars;
}

// Bidirectional levels per UTF-16 unit; a line without right-to-left text stays at 0. Whether
// the line has any right-to-left text.
bool setLevels(std::vector<ShaperChar>& chars, QStringView line) {
  std::vector<UBiDiLevel> levels(size_t(line.size()), 0);
  bool anyRtl = false;
  for (const ShaperChar& sc : chars) anyRtl = anyRtl || shaperRightToLeft(sc.c);
  if (anyRtl) {
    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(int32_t(line.size()), 0, &error);
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(line.utf16()), int32_t(line.size()), UBIDI_DEFAULT_LTR, nullptr,
                  &error);
    const UBiDiLevel* got = U_SUCCESS(error) ? ubidi_getLevels(bidi, &error) : nullptr;
    if (got && U_SUCCESS(error)) std::copy(got, got + line.size(), levels.begin());
    if (bidi) ubidi_close(bidi);
  }
  for (ShaperChar& sc : chars) sc.level = levels[size_t(sc.at)];
  return anyRtl;
}

// A stretch of characters of one face and level.
struct ShaperPiece {
  size_t from, to;  // chars
};

// Pieces of one face and level, in logical order.
std::vector<ShaperPiece> shaperPieces(const std::vector<ShaperChar>& chars) {
  std::vector<ShaperPiece> pieces;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (!pieces.empty()) {
      const ShaperChar& prev = chars[pieces.back().to - 1];
      if (prev.font == chars[i].font && prev.level == chars[i].level && prev.replaced == chars[i].replaced) {
        pieces.back().to = i + 1;
        continue;
      }
    }
    pieces.push_back({i, i + 1});
  }
  return pieces;
}

// The pieces' visual order: every maximal stretch at or above each odd level reversed, highest
// level first.
std::vector<size_t> visualOrder(const std::vector<ShaperPiece>& pieces, const std::vector<ShaperChar>& chars,
                                bool anyRtl) {
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (!anyRtl) return order;
  std::vector<int> pieceLevels;
  int highest = 0, lowestOdd = 255;
  for (const ShaperPiece& p : pieces) {
    const int level = chars[p.from].level;
    pieceLevels.push_back(level);
    highest = std::max(highest, level);
    if (level % 2) lowestOdd = std::min(lowestOdd, level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level)
    for (size_t i = 0; i < order.size();) {
      if (pieceLevels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && pieceLevels[order[j]] >= level) ++j;
      std::reverse(order.begin() + qsizetype(i), order.begin() + qsizetype(j));
      i = j;
    }
  return order;
}

// The chosen font's own characters; backwards and mirrored inside right-to-left text.
ShapedRun primaryRun(const std::vector<ShaperChar>& chars, const ShaperPiece& p, bool rtl, const PrimaryFont& primary) {
  ShapedRun run;
  for (size_t i = p.from; i < p.to; ++i) {
    const char32_t c = chars[i].replaced ? U'?' : rtl ? char32_t(u_charMirror(UChar32(chars[i].c))) : chars[i].c;
    const QString one = QString::fromUcs4(&c, 1);
    run.text = rtl ? one + run.text : run.text + one;
  }
  run.width = primary.width(run.text);
  return run;
}

// A piece in an embedded face, shaped: its glyphs, each with the text of its cluster.
ShapedRun embeddedRun(const std::vector<ShaperChar>& chars, const ShaperPiece& p, bool rtl, QStringView line) {
  ShapedRun run;
  run.font = chars[p.from].font;
  hb_buffer_t* buffer = hb_buffer_create();
  for (size_t i = p.from; i < p.to; ++i)
    hb_buffer_add(buffer, chars[i].replaced ? shaperReplacement : chars[i].c, unsigned(i));
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_shape(run.font->shaper(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  const double em = run.font->unitsPerEm();
  QSet<unsigned> named;
  double pen = 0;
  for (unsigned g = 0; g < count; ++g) {
    ShapedGlyph glyph;
    glyph.glyph = info[g].codepoint;
    glyph.x = (pen + pos[g].x_offset) / em;
    glyph.y = pos[g].y_offset / em;
    pen += pos[g].x_advance;
    // A cluster's characters run up to the next cluster's first one.
    const unsigned first = info[g].cluster;
    if (!named.contains(first)) {
      named.insert(first);
      size_t last = p.to;
      for (unsigned k = 0; k < count; ++k)
        if (info[k].cluster > first && info[k].cluster < last) last = info[k].cluster;
      for (size_t i = first; i < last; ++i)
        glyph.text += chars[i].replaced ? QString(QChar(0xFFFD)) : line.mid(chars[i].at, chars[i].length).toString();
    }
    run.glyphs.push_back(glyph);
  }
  hb_buffer_destroy(buffer);
  run.width = pen / em;
  return run;
}

}  // namespace

TextShaper::TextShaper() = default;
TextShaper::~TextShaper() = default;

bool TextShaper::standardHas(char32_t c) {
  if (c < 0x20 || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return true;
  static constexpr char32_t extra[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                       0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                       0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
  return std::binary_search(std::begin(extra), std::end(extra), c);
}

bool TextShaper::needsShaping(QStringView line, const std::function<bool(char32_t)>& has) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    char32_t c = line[i].unicode();
    if (c < 0x80) continue;
    if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(line[i], line[i + 1]);
      ++i;
    }
    if (shaperRightToLeft(c) || !has(c)) return true;
  }
  return false;
}

EmbeddedFont* TextShaper::face(const QString& file, unsigned index) {
  const QString key = file + '#' + QString::number(index);
  auto found = faces_.find(key);
  if (found == faces_.end()) {
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, file);
    found = faces_.emplace(key, EmbeddedFont::fromFile(path, index)).first;
    if (!found->second) qCWarning(lcPdfText) << "The fallback font" << file << "is missing";
  }
  return found->second.get();
}

EmbeddedFont* TextShaper::faceOf(const Font& font) {
  const QString key = font.faceKey();
  auto found = faces_.find(key);
  if (found == faces_.end()) found = faces_.emplace(key, EmbeddedFont::fromData(font.data())).first;
  return found->second.get();
}

std::vector<std::pair<QString, unsigned>> TextShaper::chain(const Font& font) {
  const bool bold = font.style() == Font::Style::Bold;
  const QString dejavu = QStringLiteral("fonts/truetype/dejavu/");
  const QString weight = bold ? QStringLiteral("-Bold") : QString();
  const QString sans = dejavu + QStringLiteral("DejaVuSans") + weight + QStringLiteral(".ttf");
  QString first = sans;
  QString cjk = QStringLiteral("fonts/opentype/noto/NotoSansCJK") + (bold ? "-Bold" : "-Regular") + ".ttc";
  if (font.family() == Font::Family::TimesRoman) {
    first = dejavu + QStringLiteral("DejaVuSerif") + weight + QStringLiteral(".ttf");
    cjk = QStringLiteral("fonts/opentype/noto/NotoSerifCJK") + (bold ? "-Bold" : "-Regular") + ".ttc";
  } else if (font.family() == Font::Family::Courier) {
    first = dejavu + QStringLiteral("DejaVuSansMono") + weight + QStringLiteral(".ttf");
  }
  // The third face of the CJK collections is the simplified Chinese one.
  std::vector<std::pair<QString, unsigned>> out{{first, 0}};
  if (first != sans) out.emplace_back(sans, 0);
  out.emplace_back(cjk, 2);
  return out;
}

std::vector<ShapedRun> TextShaper::shape(const Font& font, QStringView line, const PrimaryFont& primary, bool always) {
  std::vector<ShapedRun> runs;
  if (!always && !needsShaping(line, primary.has)) return runs;
  // Faces open when a character first needs them: the CJK collections are large.
  const std::vector<std::pair<QString, unsigned>> fallbacks = chain(font);
  EmbeddedFont* replacementFace = face(QStringLiteral("fonts/truetype/dejavu/DejaVuSans.ttf"), 0);
  if (replacementFace && !replacementFace->has(shaperReplacement)) replacementFace = nullptr;

  std::vector<ShaperChar> chars = shaperChars(line);
  const bool anyRtl = setLevels(chars, line);

  // Faces: the chosen font where it can; spaces, punctuation and marks stay with the fallback
  // face before them, so a right-to-left phrase or a name in Han keeps one face.
  for (size_t i = 0; i < chars.size(); ++i) {
    ShaperChar& sc = chars[i];
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(sc.c), &error);
    const bool common = script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
    if (common && i > 0 && chars[i - 1].font && !chars[i - 1].replaced && chars[i - 1].level == sc.level &&
        chars[i - 1].font->has(sc.c)) {
      sc.font = chars[i - 1].font;
      continue;
    }
    if (primary.has(sc.c)) continue;
    for (const auto& [file, index] : fallbacks)
      if (EmbeddedFont* f = face(file, index); f && f->has(sc.c)) {
        sc.font = f;
        break;
      }
    if (sc.font) continue;
    sc.replaced = true;
    sc.font = replacementFace;
    if (!reported_.contains(sc.c)) {
      reported_.insert(sc.c);
      qCWarning(lcPdfText, "No font has the character U+%04X; a replacement is drawn", unsigned(sc.c));
    }
  }

  // Pieces of one face and level, laid out in visual order.
  const std::vector<ShaperPiece> pieces = shaperPieces(chars);
  for (size_t index : visualOrder(pieces, chars, anyRtl)) {
    const ShaperPiece& p = pieces[index];
    const bool rtl = chars[p.from].level % 2;
    runs.push_back(chars[p.from].font ? embeddedRun(chars, p, rtl, line) : primaryRun(chars, p, rtl, primary));
  }
  return runs;
}

}  // namespace pdf
