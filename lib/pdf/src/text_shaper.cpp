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
  int level;   // bidirectional embedding level
  int script;  // UScriptCode; common and inherited characters take their neighbours'
};

bool shaperCommon(int script) { return script == USCRIPT_COMMON || script == USCRIPT_INHERITED; }

int shaperScriptOf(char32_t c) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(UChar32(c), &error);
  return U_SUCCESS(error) ? int(script) : int(USCRIPT_COMMON);
}

// Spaces, punctuation and marks belong to the script before them (after them at the start), so
// a piece splits only where the script really changes.
void setScripts(std::vector<ShaperChar>& chars) {
  int last = USCRIPT_COMMON;
  for (ShaperChar& sc : chars) {
    sc.script = shaperScriptOf(sc.c);
    if (shaperCommon(sc.script)) sc.script = last;
    else last = sc.script;
  }
  int next = USCRIPT_COMMON;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    if (!shaperCommon(it->script)) next = it->script;
    else it->script = next;
  }
}

bool shaperKana(int script) {
  return script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_KATAKANA_OR_HIRAGANA;
}

bool shaperCjk(int script) {
  return script == USCRIPT_HAN || shaperKana(script) || script == USCRIPT_HANGUL || script == USCRIPT_BOPOMOFO;
}

// The face of the CJK collections for a line: Japanese, Korean, Simplified Chinese, Traditional
// Chinese or Hong Kong, by the font's language tag, else by kana or Hangul in the line.
unsigned shaperCjkFace(const QString& language, const std::vector<ShaperChar>& chars) {
  const QString tag = language.toLower().replace('_', '-');
  if (tag == QLatin1String("ja") || tag.startsWith(QLatin1String("ja-"))) return 0;
  if (tag == QLatin1String("ko") || tag.startsWith(QLatin1String("ko-"))) return 1;
  if (tag.startsWith(QLatin1String("zh-hk"))) return 4;
  if (tag.startsWith(QLatin1String("zh-tw")) || tag.startsWith(QLatin1String("zh-hant")) ||
      tag.startsWith(QLatin1String("zh-mo")))
    return 3;
  if (tag == QLatin1String("zh") || tag.startsWith(QLatin1String("zh-"))) return 2;
  bool hangul = false;
  for (const ShaperChar& sc : chars) {
    const int script = shaperScriptOf(sc.c);
    if (shaperKana(script)) return 0;
    hangul = hangul || script == USCRIPT_HANGUL;
  }
  return hangul ? 1 : 2;
}

// A line's characters, surrogate pairs joined.
std::vector<ShaperChar> shaperChars(QStringView line) {
  std::vector<ShaperChar> chars;
  for (qsizetype i = 0; i < line.size(); ++i) {
    ShaperChar sc{line[i].unicode(), int(i), 1, nullptr, false, 0, USCRIPT_COMMON};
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

// A stretch of characters of one face, level and script.
struct ShaperPiece {
  size_t from, to;  // chars
};

// Pieces of one face, level and script, in logical order: HarfBuzz shapes one script at a time
// (Arabic after Hebrew in one face would otherwise stay unjoined).
std::vector<ShaperPiece> shaperPieces(const std::vector<ShaperChar>& chars) {
  std::vector<ShaperPiece> pieces;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (!pieces.empty()) {
      const ShaperChar& prev = chars[pieces.back().to - 1];
      if (prev.font == chars[i].font && prev.level == chars[i].level && prev.replaced == chars[i].replaced &&
          prev.script == chars[i].script) {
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

// A lam-alef ligature's glyph copies out as the one character Unicode has for it, which readers
// take whole; as two letters, readers that order right-to-left glyphs by their place on the line
// turn the pair around.
QString shaperPresentationForm(const QString& text) {
  if (text.size() != 2 || text[0].unicode() != 0x0644) return text;
  switch (text[1].unicode()) {
    case 0x0622: return QString(QChar(0xFEF5));
    case 0x0623: return QString(QChar(0xFEF7));
    case 0x0625: return QString(QChar(0xFEF9));
    case 0x0627: return QString(QChar(0xFEFB));
    default: return text;
  }
}

// A piece in an embedded face, shaped: its glyphs, each with the text of its cluster.
ShapedRun embeddedRun(const std::vector<ShaperChar>& chars, const ShaperPiece& p, bool rtl, QStringView line,
                      const QString& language) {
  ShapedRun run;
  run.font = chars[p.from].font;
  hb_buffer_t* buffer = hb_buffer_create();
  for (size_t i = p.from; i < p.to; ++i)
    hb_buffer_add(buffer, chars[i].replaced ? shaperReplacement : chars[i].c, unsigned(i));
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  if (!language.isEmpty()) {
    const QByteArray tag = language.toLatin1();
    hb_buffer_set_language(buffer, hb_language_from_string(tag.constData(), int(tag.size())));
  }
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
    glyph.text = shaperPresentationForm(glyph.text);
    run.glyphs.push_back(glyph);
  }
  hb_buffer_destroy(buffer);
  run.width = pen / em;
  return run;
}

// What the piece copies out as, when its glyphs cannot say it one by one: its characters in
// reading order (ActualText is the logical text, whichever way the glyphs run). That is the case
// for right-to-left pieces, for characters drawn as the replacement and for clusters of several
// glyphs (an Indic conjunct, a vowel sign drawn before its consonant), whose glyphs without text
// of their own a reader would guess.
QString shaperActualText(const std::vector<ShaperChar>& chars, const ShaperPiece& p, QStringView line,
                         const ShapedRun& run) {
  bool needed = false;
  for (size_t i = p.from; i < p.to && !needed; ++i) needed = chars[i].replaced;
  for (const ShapedGlyph& g : run.glyphs) {
    if (needed) break;
    needed = g.text.isEmpty() || g.text.size() > (g.text.front().isHighSurrogate() ? 2 : 1);
  }
  if (!needed) return {};
  QString text;
  for (size_t i = p.from; i < p.to; ++i) text += line.mid(chars[i].at, chars[i].length);
  return text;
}

bool shaperSpace(char32_t c) { return u_isUWhiteSpace(UChar32(c)); }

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

QByteArray TextShaper::actualTextSpan(const QString& text) {
  QByteArray hex = "FEFF";
  for (QChar c : text) hex += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
  return "/Span <</ActualText <" + hex + ">>> BDC\n";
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
    // Many candidates do not exist (a script without a bold face, say); a miss is remembered.
    found = faces_.emplace(key, EmbeddedFont::fromFile(path, index)).first;
  }
  return found->second.get();
}

EmbeddedFont* TextShaper::faceOf(const Font& font) {
  const QString key = font.faceKey();
  auto found = faces_.find(key);
  if (found == faces_.end()) found = faces_.emplace(key, EmbeddedFont::fromData(font.data())).first;
  return found->second.get();
}

std::vector<std::pair<QString, unsigned>> TextShaper::chain(const Font& font, int script, unsigned cjkFace) {
  const bool bold = font.style() == Font::Style::Bold;
  const bool serif = font.family() == Font::Family::TimesRoman;
  const QString dejavu = QStringLiteral("fonts/truetype/dejavu/");
  const QString weight = bold ? QStringLiteral("-Bold") : QString();
  const QString sans = dejavu + QStringLiteral("DejaVuSans") + weight + QStringLiteral(".ttf");
  QString first = sans;
  if (serif) first = dejavu + QStringLiteral("DejaVuSerif") + weight + QStringLiteral(".ttf");
  else if (font.family() == Font::Family::Courier)
    first = dejavu + QStringLiteral("DejaVuSansMono") + weight + QStringLiteral(".ttf");
  std::vector<std::pair<QString, unsigned>> out{{first, 0}};
  if (first != sans) out.emplace_back(sans, 0);

  // Noto's faces, in the font's style first, in its weight first; many scripts have one style
  // or one weight only.
  const QString noto = QStringLiteral("fonts/truetype/noto/Noto");
  const QStringList styles = serif ? QStringList{QStringLiteral("Serif"), QStringLiteral("Sans")}
                                   : QStringList{QStringLiteral("Sans"), QStringLiteral("Serif")};
  const QStringList weights =
      bold ? QStringList{QStringLiteral("-Bold"), QStringLiteral("-Regular")} : QStringList{QStringLiteral("-Regular")};
  auto addNoto = [&](const QStringList& inStyles, const QString& name) {
    for (const QString& style : inStyles)
      for (const QString& w : weights) out.emplace_back(noto + style + name + w + QStringLiteral(".ttf"), 0);
  };
  const QString cjk = QStringLiteral("fonts/opentype/noto/Noto") + (serif ? "Serif" : "Sans") + "CJK" +
                      (bold ? "-Bold" : "-Regular") + ".ttc";
  if (shaperCjk(script)) {
    out.emplace_back(cjk, cjkFace);
  } else if (!shaperCommon(script) && script != USCRIPT_UNKNOWN) {
    // Noto names its faces after the script's Unicode name: "Old_Italic" is NotoSansOldItalic.
    QString name = QString::fromLatin1(uscript_getName(UScriptCode(script))).remove('_');
    if (name == QLatin1String("Nko")) name = QStringLiteral("NKo");
    addNoto(styles, name);
  }
  addNoto(styles, QString());
  for (const char* symbols : {"Symbols", "Symbols2", "Math"}) addNoto({QStringLiteral("Sans")}, symbols);
  out.emplace_back(noto + QStringLiteral("Music-Regular.ttf"), 0);
  if (!shaperCjk(script)) out.emplace_back(cjk, cjkFace);
  return out;
}

std::vector<ShapedRun> TextShaper::shape(const Font& font, QStringView line, const PrimaryFont& primary, bool always) {
  std::vector<ShapedRun> runs;
  if (!always && !needsShaping(line, primary.has)) return runs;
  EmbeddedFont* replacementFace = face(QStringLiteral("fonts/truetype/dejavu/DejaVuSans.ttf"), 0);
  if (replacementFace && !replacementFace->has(shaperReplacement)) replacementFace = nullptr;

  std::vector<ShaperChar> chars = shaperChars(line);
  const bool anyRtl = setLevels(chars, line);
  setScripts(chars);
  const unsigned cjkFace = shaperCjkFace(font.language(), chars);
  const QString language = !font.language().isEmpty() ? font.language()
                           : cjkFace == 0             ? QStringLiteral("ja")
                                                      : QString();

  // Faces: the chosen font where it can; spaces, punctuation and marks stay with the fallback
  // face before them, so a right-to-left phrase or a name in Han keeps one face.
  for (size_t i = 0; i < chars.size(); ++i) {
    ShaperChar& sc = chars[i];
    if (shaperCommon(shaperScriptOf(sc.c)) && i > 0 && chars[i - 1].font && !chars[i - 1].replaced &&
        chars[i - 1].level == sc.level && chars[i - 1].font->has(sc.c)) {
      sc.font = chars[i - 1].font;
      continue;
    }
    if (primary.has(sc.c)) continue;
    // Faces open when a character first needs them: the CJK collections are large.
    const auto key = std::make_tuple(int(font.family()) * 2 + int(font.style()), sc.script, cjkFace);
    auto found = chains_.find(key);
    if (found == chains_.end()) found = chains_.emplace(key, chain(font, sc.script, cjkFace)).first;
    for (const auto& [file, index] : found->second)
      if (EmbeddedFont* f = face(file, index); f && f->has(sc.c)) {
        sc.font = f;
        break;
      }
    if (sc.font) continue;
    sc.replaced = true;
    sc.font = replacementFace;
    if (!reported_.contains(sc.c)) {
      reported_.insert(sc.c);
      undrawn_ += line.mid(sc.at, sc.length);
      qCWarning(lcPdfText, "No font has the character U+%04X; a replacement is drawn", unsigned(sc.c));
    }
  }

  // A word that needs a fallback face is drawn wholly in it: "Zażółć" does not alternate
  // between Helvetica and DejaVu.
  for (size_t from = 0; from < chars.size();) {
    size_t to = from;
    while (to < chars.size() && !shaperSpace(chars[to].c)) ++to;
    EmbeddedFont* wordFace = nullptr;
    for (size_t i = from; i < to && !wordFace; ++i)
      if (chars[i].font && !chars[i].replaced) wordFace = chars[i].font;
    if (wordFace)
      for (size_t i = from; i < to; ++i)
        if (!chars[i].font && wordFace->has(chars[i].c)) chars[i].font = wordFace;
    from = to + 1;
  }

  // Pieces of one face, level and script, laid out in visual order.
  const std::vector<ShaperPiece> pieces = shaperPieces(chars);
  for (size_t index : visualOrder(pieces, chars, anyRtl)) {
    const ShaperPiece& p = pieces[index];
    const bool rtl = chars[p.from].level % 2;
    ShapedRun run =
        chars[p.from].font ? embeddedRun(chars, p, rtl, line, language) : primaryRun(chars, p, rtl, primary);
    run.actualText = shaperActualText(chars, p, line, run);
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace pdf
