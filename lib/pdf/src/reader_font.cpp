#include "reader_font.h"

#include "font_program_encoding.h"
#include "glyph_list.h"
#include "predefined_cmaps.h"

#include <qpdf/QUtil.hh>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace pdf {

namespace {

// Past these a ToUnicode map is read no further: a range of a billion codes asks for nothing a
// font can hold.
constexpr uint32_t kMaxCodes = 65536;
// The characters a map's ranges may expand to, all told: a range gives each code its own copy of
// its target, and a map of a few kilobytes (every code of 0000-FFFF from a target of 20 KB) would
// otherwise ask for gigabytes. A range of every two-byte code to a character or two fits many times.
constexpr size_t kMaxRangeUnits = 2 * 1024 * 1024;

// The standard fonts' advances for the printable ASCII codes, for a standard font that states none:
// Helvetica (its oblique too), Helvetica bold, Times roman, bold, italic and bold italic.
constexpr short kStandardWidths[6][95] = {
    // Helvetica
    {
        278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
        556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
        611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
        667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
        222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
    },
    // Helvetica bold
    {
        278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
        556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
        611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
        667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
        278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
    },
    // Times roman
    {
        250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
        500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
        556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
        722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
        278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,
    },
    // Times bold
    {
        250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278, 500, 500,  500,
        500, 500, 500, 500, 500, 500,  500, 333, 333, 570, 570, 570, 500, 930, 722, 667, 722, 722,  667,
        611, 778, 778, 389, 500, 778,  667, 944, 722, 778, 611, 778, 722, 556, 667, 722, 722, 1000, 722,
        722, 667, 333, 278, 333, 581,  500, 333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333,  556,
        278, 833, 556, 500, 556, 556,  444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394,  520,
    },
    // Times italic
    {
        250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278, 500, 500, 500,
        500, 500, 500, 500, 500, 500, 500, 333, 333, 675, 675, 675, 500, 920, 611, 611, 667, 722, 611,
        611, 722, 722, 333, 444, 667, 556, 833, 667, 722, 611, 722, 611, 500, 556, 722, 611, 833, 611,
        556, 556, 389, 278, 389, 422, 500, 333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444,
        278, 722, 500, 500, 500, 500, 389, 389, 278, 500, 444, 667, 444, 444, 389, 400, 275, 400, 541,
    },
    // Times bold italic
    {
        250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278, 500, 500, 500,
        500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500, 832, 667, 667, 667, 722, 667,
        667, 722, 778, 389, 500, 667, 611, 889, 722, 722, 611, 722, 667, 556, 611, 722, 667, 889, 667,
        611, 611, 333, 278, 333, 570, 500, 333, 500, 500, 444, 500, 444, 333, 500, 556, 278, 278, 500,
        278, 778, 556, 500, 500, 500, 389, 389, 278, 556, 444, 667, 500, 444, 389, 348, 220, 348, 570,
    },
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(c | 0x20);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A token of a CMap: a hex string's bytes, a bracket, or a word (operators, numbers, names).
struct CMapToken {
  enum Kind { end, hex, open, close, word } kind = end;
  std::string bytes;
};

class CMapScanner {
 public:
  explicit CMapScanner(std::string_view text) : text_(text) {}

  CMapToken next() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '%') {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else {
        break;
      }
    }
    if (at_ >= text_.size()) return {};
    const char c = text_[at_];
    if (c == '[' || c == ']') {
      ++at_;
      return {c == '[' ? CMapToken::open : CMapToken::close, {}};
    }
    if (c == '<' && at_ + 1 < text_.size() && text_[at_ + 1] != '<') return hexString();
    const size_t from = at_++;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
           !std::strchr("[]<>%", text_[at_]))
      ++at_;
    if (at_ == from + 1 && (c == '<' || c == '>') && at_ < text_.size() && text_[at_] == c) ++at_;
    return {CMapToken::word, std::string(text_.substr(from, at_ - from))};
  }

 private:
  CMapToken hexString() {
    CMapToken token{CMapToken::hex, {}};
    int nibbles = 0, value = 0;
    for (++at_; at_ < text_.size() && text_[at_] != '>'; ++at_) {
      const int digit = hexDigit(text_[at_]);
      if (digit < 0) continue;
      value = value * 16 + digit;
      if (++nibbles % 2 == 0) {
        token.bytes += char(value);
        value = 0;
      }
    }
    if (nibbles % 2) token.bytes += char(value * 16);
    ++at_;
    return token;
  }

  std::string_view text_;
  size_t at_ = 0;
};

uint32_t fontCode(const std::string& bytes) {
  uint32_t code = 0;
  for (const char b : bytes) code = (code << 8) | static_cast<unsigned char>(b);
  return code;
}

QString fontUtf16(const std::string& bytes) {
  QString text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(char16_t((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1])));
  return text;
}

// bfchar and bfrange entries of a ToUnicode map, over whatever the encoding gave.
void fontReadToUnicode(const std::string& cmap, CodeTable<QString>& unicode) {
  CMapScanner scanner(cmap);
  size_t expanded = 0;
  auto set = [&](uint64_t code, const QString& text) {
    if (code < unicode.size()) unicode.set(uint32_t(code), text);
  };
  for (CMapToken token = scanner.next(); token.kind != CMapToken::end; token = scanner.next()) {
    if (token.kind != CMapToken::word) continue;
    if (token.bytes == "beginbfchar") {
      for (;;) {
        const CMapToken code = scanner.next();
        if (code.kind != CMapToken::hex) break;
        const CMapToken text = scanner.next();
        if (text.kind == CMapToken::hex) set(fontCode(code.bytes), fontUtf16(text.bytes));
      }
    } else if (token.bytes == "beginbfrange") {
      for (;;) {
        const CMapToken low = scanner.next();
        if (low.kind != CMapToken::hex) break;
        const CMapToken high = scanner.next();
        const CMapToken first = scanner.next();
        if (high.kind != CMapToken::hex) break;
        const uint64_t from = fontCode(low.bytes), to = std::min<uint64_t>(fontCode(high.bytes), from + kMaxCodes);
        if (first.kind == CMapToken::hex) {
          QString text = fontUtf16(first.bytes);
          for (uint64_t code = from; code <= to && code < unicode.size() && !text.isEmpty(); ++code) {
            expanded += size_t(text.size());
            if (expanded > kMaxRangeUnits) break;
            set(code, text);
            text.back() = QChar(char16_t(text.back().unicode() + 1));
          }
        } else if (first.kind == CMapToken::open) {
          uint64_t code = from;
          for (CMapToken each = scanner.next(); each.kind == CMapToken::hex; each = scanner.next())
            set(code++, fontUtf16(each.bytes));
        }
      }
    }
  }
}

// The characters a glyph name stands for: the Adobe Glyph List, and its conventions for names it
// does not list (a suffix after a period, ligatures joined by underscores, uniXXXX sequences,
// uXXXX to uXXXXXX). Empty for a name none of them reads.
QString fontGlyphName(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  name = name.substr(0, name.find('.'));
  QString text;
  for (size_t from = 0; from < name.size();) {
    const size_t to = std::min(name.find('_', from), name.size());
    const std::string_view part = name.substr(from, to - from);
    from = to + 1;
    if (const QString listed = glyphListText(part); !listed.isEmpty()) {
      text += listed;
      continue;
    }
    auto hex = [](std::string_view digits, uint& value) {
      value = 0;
      for (const char c : digits) {
        if ((c < '0' || c > '9') && (c < 'A' || c > 'F')) return false;
        value = value * 16 + uint(hexDigit(c));
      }
      return !digits.empty();
    };
    uint value = 0;
    if (part.starts_with("uni") && part.size() > 3 && (part.size() - 3) % 4 == 0) {
      QString units;
      for (size_t at = 3; at < part.size(); at += 4) {
        if (!hex(part.substr(at, 4), value) || (value >= 0xD800 && value <= 0xDFFF)) {
          units.clear();
          break;
        }
        units += QChar(char16_t(value));
      }
      text += units;
    } else if (part.starts_with('u') && part.size() >= 5 && part.size() <= 7 && hex(part.substr(1), value) &&
               value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
      const char32_t c = value;
      text += QString::fromUcs4(&c, 1);
    }
  }
  return text;
}

// A name that gives its character by number, for codes no encoding gives (as some Type 3 fonts
// name them): a letter and its decimal code ("a49", "g65"), or "B"/"C" and two hex digits.
QString fontNumericName(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  if (name.size() < 2 || name.size() > 4 || !std::isalpha(static_cast<unsigned char>(name[0]))) return {};
  const std::string_view digits = name.substr(1);
  uint value = 0;
  if ((name[0] == 'B' || name[0] == 'C') && digits.size() == 2 && hexDigit(digits[0]) >= 0 &&
      hexDigit(digits[1]) >= 0) {
    value = uint(hexDigit(digits[0]) * 16 + hexDigit(digits[1]));
  } else {
    for (const char c : digits) {
      if (c < '0' || c > '9') return {};
      value = value * 10 + uint(c - '0');
    }
  }
  // Control codes read as nothing.
  return value >= 32 && value < 0xD800 && !(value >= 0x7F && value < 0xA0) ? QString(QChar(char16_t(value)))
                                                                           : QString();
}

// The embedded font program of a simple font, if any.
std::string fontProgram(QPDFObjectHandle font) {
  QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
  if (!descriptor.isDictionary()) return {};
  for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
    QPDFObjectHandle file = descriptor.getKey(key);
    if (!file.isStream()) continue;
    try {
      const std::shared_ptr<Buffer> data = file.getStreamData(qpdf_dl_generalized);
      return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // A program that does not decode gives no encoding of its own.
    }
  }
  return {};
}

double fontNumber(QPDFObjectHandle o, double otherwise) { return o.isNumber() ? o.getNumericValue() : otherwise; }

// The widths of a simple font's codes: its own, or the standard fonts'.
void fontReadSimpleWidths(QPDFObjectHandle font, ReaderFont& f, double scale) {
  QPDFObjectHandle widths = font.getKey("/Widths");
  if (widths.isArray()) {
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    const double missing = descriptor.isDictionary() ? fontNumber(descriptor.getKey("/MissingWidth"), 0) : 0;
    f.widths = CodeTable<float>(256, float(missing * scale));
    const int first = int(fontNumber(font.getKey("/FirstChar"), 0));
    int code = first;
    for (QPDFObjectHandle w : widths.aitems()) {
      if (code >= 0 && code < 256) f.widths.set(uint32_t(code), float(fontNumber(w, missing) * scale));
      ++code;
    }
    return;
  }
  // The standard fonts need not state their widths.
  const std::string name = font.getKey("/BaseFont").isName() ? font.getKey("/BaseFont").getName() : std::string();
  const bool fixed = name.find("Courier") != std::string::npos;
  // Times by its own metrics: with Helvetica's, the words of a justified line drawn in one go
  // would run on past where the next run (a word in another font, placed on its own) stands.
  const bool times = name.find("Times") != std::string::npos;
  const bool bold = name.find("Bold") != std::string::npos;
  const bool italic = name.find("Italic") != std::string::npos || name.find("Oblique") != std::string::npos;
  const short* standard = kStandardWidths[times ? 2 + bold + 2 * italic : bold];
  for (int c = 0; c < 256; ++c)
    f.widths.set(uint32_t(c), fixed ? 0.6f : c >= 32 && c < 127 ? float(standard[c - 32]) / 1000.f : 0.556f);
}

// The text of each code from 32 up in WinAnsiEncoding, or in MacRomanEncoding: made once, on the
// first font that needs them, and shared by every font after it.
const std::array<QString, 256>& fontBaseEncoding(bool mac) {
  static const std::array<std::array<QString, 256>, 2> tables = [] {
    std::array<std::array<QString, 256>, 2> made;
    for (int c = 32; c < 256; ++c) {
      const std::string one(1, char(c));
      made[0][size_t(c)] = QString::fromStdString(QUtil::win_ansi_to_utf8(one));
      made[1][size_t(c)] = QString::fromStdString(QUtil::mac_roman_to_utf8(one));
    }
    return made;
  }();
  return tables[mac ? 1 : 0];
}

// A simple font: one byte a code, its encoding and differences, its widths. `mapped` is its
// ToUnicode map, which stands over all of these.
void fontReadSimple(QPDFObjectHandle font, ReaderFont& f, double scale, const CodeTable<QString>& mapped) {
  fontReadSimpleWidths(font, f, scale);
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  QPDFObjectHandle base = encoding.isDictionary() ? encoding.getKey("/BaseEncoding") : encoding;
  const std::array<QString, 256>& baseText = fontBaseEncoding(base.isNameAndEquals("/MacRomanEncoding"));
  for (int c = 32; c < 256; ++c) f.unicode.set(uint32_t(c), baseText[size_t(c)]);
  // Without a named encoding an embedded program's own encoding stands under the differences;
  // the program is not read where the ToUnicode map gives every glyph the font draws.
  bool unmapped = false;
  for (uint32_t c = 0; c < 256 && !unmapped; ++c) unmapped = f.widths[c] != 0 && mapped[c].isEmpty();
  if (!base.isName() && unmapped) {
    // A bare CFF program's tables come first: decoding its glyphs as well took more than reading it.
    std::optional<std::array<std::string, 256>> builtIn = fontFlateCffEncoding(font);
    if (!builtIn) builtIn = fontProgramEncoding(fontProgram(font));
    for (size_t c = 0; c < builtIn->size(); ++c)
      if (const QString text = fontGlyphName((*builtIn)[c]); !text.isEmpty()) f.unicode.set(uint32_t(c), text);
  }
  if (encoding.isDictionary() && encoding.getKey("/Differences").isArray()) {
    int code = 0;
    for (QPDFObjectHandle item : encoding.getKey("/Differences").aitems()) {
      if (item.isInteger()) {
        code = int(item.getIntValue());
      } else if (item.isName() && code >= 0 && code < 256) {
        // A name nothing reads keeps what the encoding below says.
        const std::string name = item.getName();
        const auto at = uint32_t(code++);
        if (QString named = fontGlyphName(name); !named.isEmpty()) f.unicode.set(at, std::move(named));
        else if (f.unicode[at].isEmpty()) f.unicode.set(at, fontNumericName(name));
      }
    }
  }
}

// The collection of Adobe's whose published characters a CID font's CIDs stand for.
CidCollection fontCollection(QPDFObjectHandle cid) {
  QPDFObjectHandle info = cid.isDictionary() ? cid.getKey("/CIDSystemInfo") : QPDFObjectHandle::newNull();
  if (!info.isDictionary() || !info.getKey("/Registry").isString() || !info.getKey("/Ordering").isString() ||
      info.getKey("/Registry").getUTF8Value() != "Adobe")
    return CidCollection::none;
  const std::string ordering = info.getKey("/Ordering").getUTF8Value();
  if (ordering == "Japan1") return CidCollection::japan1;
  if (ordering == "GB1") return CidCollection::gb1;
  if (ordering == "CNS1") return CidCollection::cns1;
  if (ordering == "Korea1") return CidCollection::korea1;
  if (ordering == "KR") return CidCollection::kr;
  return CidCollection::none;
}

// The collection of a predefined map whose codes are UTF-16 (such as UniJIS-UCS2-H); none for
// another name.
CidCollection fontUtf16Collection(std::string_view name) {
  if (!name.starts_with("/Uni") ||
      (name.find("-UCS2-") == std::string_view::npos && name.find("-UTF16-") == std::string_view::npos))
    return CidCollection::none;
  const std::pair<std::string_view, CidCollection> prefixes[] = {
      {"/UniJIS", CidCollection::japan1}, {"/UniHojo", CidCollection::japan1}, {"/UniGB", CidCollection::gb1},
      {"/UniCNS", CidCollection::cns1},   {"/UniKS", CidCollection::korea1},   {"/UniAKR", CidCollection::kr}};
  for (const auto& [prefix, collection] : prefixes)
    if (name.starts_with(prefix)) return collection;
  return CidCollection::none;
}

// A CMap's code space and CIDs, over those of a predefined map it uses (at most a few deep).
// Whether the map itself says its writing mode is vertical (/WMode 1).
bool fontReadCMap(std::string_view cmap, CidMap& map, int depth = 0) {
  CMapScanner scanner(cmap);
  std::string previous;
  bool vertical = false;
  for (CMapToken token = scanner.next(); token.kind != CMapToken::end; token = scanner.next()) {
    if (token.kind != CMapToken::word) continue;
    if (previous == "/WMode") {
      vertical = token.bytes == "1";
    } else if (token.bytes == "usecmap") {
      if (previous == "/Identity-H" || previous == "/Identity-V") {
        map.addSpace(2, 0, 0xFFFF);
        map.setIdentity();
      } else if (const std::string_view used = predefinedCMap(std::string_view(previous).substr(1));
                 previous.starts_with('/') && !used.empty() && depth < 4) {
        fontReadCMap(used, map, depth + 1);
      }
    } else if (token.bytes == "begincodespacerange") {
      for (;;) {
        const CMapToken low = scanner.next();
        const CMapToken high = low.kind == CMapToken::hex ? scanner.next() : CMapToken{};
        if (high.kind != CMapToken::hex) break;
        map.addSpace(int(low.bytes.size()), fontCode(low.bytes), fontCode(high.bytes));
      }
    } else if (token.bytes == "begincidrange" || token.bytes == "begincidchar") {
      const bool range = token.bytes == "begincidrange";
      for (;;) {
        const CMapToken low = scanner.next();
        const CMapToken high = range && low.kind == CMapToken::hex ? scanner.next() : low;
        const CMapToken cid = high.kind == CMapToken::hex ? scanner.next() : CMapToken{};
        if (cid.kind != CMapToken::word) break;
        uint32_t value = 0;
        const char* end = cid.bytes.data() + cid.bytes.size();
        if (std::from_chars(cid.bytes.data(), end, value).ptr == end)
          map.addRange(fontCode(low.bytes), fontCode(high.bytes), value);
      }
    }
    previous = token.bytes;
  }
  return vertical;
}

// A metric of a font's own, in thousandths of text space; `otherwise` where it is no number or one
// no glyph has (a glyph taller than a hundred em).
float fontMetric(QPDFObjectHandle o, float otherwise) {
  const double v = fontNumber(o, otherwise * 1000) / 1000;
  return std::abs(v) <= 100 ? float(v) : otherwise;
}

// A vertical font's advances and origins: its descendant's /DW2 for all glyphs, over which /W2
// states those of some (by CID, each as `c [w1y v1x v1y …]` or `first last w1y v1x v1y`). A font
// whose codes are characters keeps /DW2 alone.
void fontReadVerticalMetrics(QPDFObjectHandle cid, ReaderFont& f) {
  ReaderFont::VerticalMetric fallback;
  QPDFObjectHandle dw2 = cid.isDictionary() ? cid.getKey("/DW2") : QPDFObjectHandle::newNull();
  if (dw2.isArray() && dw2.getArrayNItems() == 2) {
    fallback.originY = fontMetric(dw2.getArrayItem(0), fallback.originY);
    fallback.advance = fontMetric(dw2.getArrayItem(1), fallback.advance);
  }
  f.verticalMetrics = CodeTable<ReaderFont::VerticalMetric>(65536, fallback);
  QPDFObjectHandle w2 = cid.isDictionary() ? cid.getKey("/W2") : QPDFObjectHandle::newNull();
  if (!w2.isArray() || f.codes == ReaderFont::Codes::utf16) return;
  auto metric = [&](QPDFObjectHandle advance, QPDFObjectHandle x, QPDFObjectHandle y) {
    return ReaderFont::VerticalMetric{fontMetric(advance, fallback.advance), fontMetric(x, 0.f),
                                      fontMetric(y, fallback.originY), true};
  };
  std::vector<QPDFObjectHandle> items = w2.getArrayAsVector();
  for (size_t i = 0; i + 1 < items.size();) {
    const long first = items[i].isInteger() ? long(items[i].getIntValue()) : -1;
    if (items[i + 1].isArray()) {
      std::vector<QPDFObjectHandle> each = items[i + 1].getArrayAsVector();
      long code = first;
      for (size_t k = 0; k + 2 < each.size(); k += 3, ++code)
        if (code >= 0 && code < 65536) f.verticalMetrics.set(uint32_t(code), metric(each[k], each[k + 1], each[k + 2]));
      i += 2;
    } else if (i + 4 < items.size()) {
      const long last = items[i + 1].isInteger() ? long(items[i + 1].getIntValue()) : -1;
      const ReaderFont::VerticalMetric m = metric(items[i + 2], items[i + 3], items[i + 4]);
      for (long code = std::max(first, 0l); code <= last && code < 65536; ++code)
        f.verticalMetrics.set(uint32_t(code), m);
      i += 5;
    } else {
      break;
    }
  }
}

// A composite font: two bytes a code, the widths of its descendant's /W and /DW, and how its
// codes give CIDs. Only the codes the font names are held.
void fontReadComposite(QPDFObjectHandle font, ReaderFont& f) {
  f.codeBytes = 2;
  f.unicode = CodeTable<QString>(65536, QString());
  QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
  QPDFObjectHandle cid = descendants.isArray() && descendants.getArrayNItems() > 0 ? descendants.getArrayItem(0)
                                                                                   : QPDFObjectHandle::newNull();
  const double fallback = cid.isDictionary() ? fontNumber(cid.getKey("/DW"), 1000) : 1000;
  f.widths = CodeTable<float>(65536, float(fallback / 1000));
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  const std::string name = encoding.isName() ? encoding.getName() : std::string();
  f.collection = fontCollection(cid);
  if (const CidCollection utf16 = fontUtf16Collection(name); utf16 != CidCollection::none) {
    f.codes = ReaderFont::Codes::utf16;
    f.collection = utf16;
  } else if (const std::string_view legacy = name.empty() ? std::string_view() : predefinedCMap(name.substr(1));
             !legacy.empty()) {
    // A predefined map of legacy codes (Shift-JIS, EUC, Big Five…).
    f.vertical = fontReadCMap(legacy, f.cidMap);
    f.codes = ReaderFont::Codes::cmap;
  } else if (encoding.isName() && name != "/Identity-H" && name != "/Identity-V") {
    // A predefined map not kept here: its codes are not CIDs.
    f.codes = ReaderFont::Codes::other;
    f.collection = CidCollection::none;
  } else if (encoding.isStream()) {
    // A map of the document's own; one that gives no code space reads as Identity, as before.
    try {
      const std::shared_ptr<Buffer> data = encoding.getStreamData(qpdf_dl_generalized);
      f.vertical =
          fontReadCMap(std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), f.cidMap);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // A map that does not decode gives no codes.
    }
    if (!f.cidMap.empty()) f.codes = ReaderFont::Codes::cmap;
  }
  if (name.ends_with("-V") || name == "/V" ||
      (encoding.isStream() && encoding.getDict().getKey("/WMode").isInteger() &&
       encoding.getDict().getKey("/WMode").getIntValue() == 1))
    f.vertical = true;
  if (f.vertical) fontReadVerticalMetrics(cid, f);
  QPDFObjectHandle w = cid.isDictionary() ? cid.getKey("/W") : QPDFObjectHandle::newNull();
  if (!w.isArray()) return;
  std::vector<std::pair<uint32_t, float>> stated;
  std::vector<QPDFObjectHandle> items = w.getArrayAsVector();
  for (size_t i = 0; i + 1 < items.size();) {
    const long first = items[i].isInteger() ? long(items[i].getIntValue()) : -1;
    if (items[i + 1].isArray()) {
      long code = first;
      for (QPDFObjectHandle each : items[i + 1].aitems()) {
        if (code >= 0 && code < 65536) stated.emplace_back(uint32_t(code), float(fontNumber(each, fallback) / 1000));
        ++code;
      }
      i += 2;
    } else if (i + 2 < items.size()) {
      const long last = items[i + 1].isInteger() ? long(items[i + 1].getIntValue()) : -1;
      const float each = float(fontNumber(items[i + 2], fallback) / 1000);
      for (long code = std::max(first, 0l); code <= last && code < 65536; ++code)
        stated.emplace_back(uint32_t(code), each);
      i += 3;
    } else {
      break;
    }
  }
  if (f.codes != ReaderFont::Codes::utf16) {
    for (const auto& [code, width] : stated) f.widths.set(code, width);
    return;
  }
  // Codes that are characters take the width of the CID the collection gives that character; of
  // several CIDs of one character (its vertical or proportional forms) the lowest, set last.
  std::sort(stated.begin(), stated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [code, width] : stated)
    if (const QString text = cidUnicode(f.collection, code); text.size() == 1) f.widths.set(text[0].unicode(), width);
}

// What a character code of a UTF-16 map stands for: itself, a surrogate pair as one character.
QString fontUtf16Text(uint32_t code) {
  if (code > 0xFFFF) {
    const QChar pair[2] = {QChar(char16_t(code >> 16)), QChar(char16_t(code & 0xFFFF))};
    return QString(pair, 2);
  }
  const QChar c(char16_t(code & 0xFFFF));
  if (code < 32 || (code >= 0x7F && code < 0xA0) || c.isSurrogate()) return {};
  if (c.isSpace()) return QStringLiteral(" ");
  if (code >= 0xFB00 && code <= 0xFEFF) return QString(c).normalized(QString::NormalizationForm_KC);
  return QString(c);
}

// A Type 3 font's glyph height and turn, from its matrix and bounding box; a font without a
// sensible pair keeps the standard fonts' measures.
void fontReadType3Frame(QPDFObjectHandle font, ReaderFont& f) {
  QPDFObjectHandle matrix = font.getKey("/FontMatrix"), box = font.getKey("/FontBBox");
  if (!matrix.isArray() || matrix.getArrayNItems() != 6) return;
  const double a = fontNumber(matrix.getArrayItem(0), 0.001), b = fontNumber(matrix.getArrayItem(1), 0);
  const double c = fontNumber(matrix.getArrayItem(2), 0), d = fontNumber(matrix.getArrayItem(3), 0.001);
  if (!std::isfinite(a * d - b * c)) return;
  f.upsideDown = d < 0;
  f.mirrored = a * d - b * c < 0;
  // A glyph space of about a thousand units to the size, as the other fonts', keeps their measures:
  // the box of a font of dots or symbols says nothing of the size its text is set at.
  if (std::abs(d) >= 0.0002 && std::abs(d) <= 0.005) return;
  if (!box.isArray() || box.getArrayNItems() != 4) return;
  const double low = fontNumber(box.getArrayItem(1), 0), high = fontNumber(box.getArrayItem(3), 0);
  const double em = std::abs((high - low) * d);
  // A box of zeros says nothing; a font in pixels of a high resolution is some hundreds high.
  if (!(em >= 1e-3 && em <= 1e4) || !(high > 0) || !(low <= 0)) return;
  f.em = em;
  f.ascent = high / (high - low);
  f.descent = low / (high - low);
}

}  // namespace

ReaderFont ReaderFont::read(QPDFObjectHandle font) {
  ReaderFont f;
  if (!font.isDictionary()) {
    f.widths = CodeTable<float>(256, 0.5f);
    return f;
  }
  const bool composite = font.getKey("/Subtype").isNameAndEquals("/Type0");
  // A Type 3 font's glyph space is its own matrix's.
  double scale = 0.001;
  QPDFObjectHandle matrix = font.getKey("/FontMatrix");
  if (!composite && matrix.isArray() && matrix.getArrayNItems() == 6) scale = fontNumber(matrix.getArrayItem(0), 0.001);
  auto readToUnicode = [&font](CodeTable<QString>& into) {
    QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
    if (!toUnicode.isStream()) return;
    try {
      const std::shared_ptr<Buffer> data = toUnicode.getStreamData(qpdf_dl_generalized);
      fontReadToUnicode(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), into);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // A map that does not decode leaves the encoding's characters.
    }
  };
  if (composite) {
    fontReadComposite(font, f);
    readToUnicode(f.unicode);
  } else {
    CodeTable<QString> mapped(256, QString());
    readToUnicode(mapped);
    fontReadSimple(font, f, scale, mapped);
    for (uint32_t c = 0; c < 256; ++c)
      if (!mapped[c].isEmpty()) f.unicode.set(c, mapped[c]);
  }
  // A glyph that stands for white space is a space (some writers map their space glyph to a tab);
  // presentation forms and ligatures read as the letters they draw.
  f.unicode.forEachSet([](QString& text) {
    if (text.size() == 1 && text[0].isSpace()) text = QStringLiteral(" ");
    else if (std::any_of(text.cbegin(), text.cend(),
                         [](QChar c) { return c.unicode() >= 0xFB00 && c.unicode() <= 0xFEFF; }))
      text = text.normalized(QString::NormalizationForm_KC);
  });
  QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
  if (composite) {
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (descendants.isArray() && descendants.getArrayNItems() > 0)
      descriptor = descendants.getArrayItem(0).getKey("/FontDescriptor");
  }
  if (font.getKey("/Subtype").isNameAndEquals("/Type3")) {
    fontReadType3Frame(font, f);
  } else if (descriptor.isDictionary()) {
    const double ascent = fontNumber(descriptor.getKey("/Ascent"), 0) / 1000;
    const double descent = fontNumber(descriptor.getKey("/Descent"), 0) / 1000;
    // Only a sensible pair: some writers leave zeros.
    if (ascent > 0.3 && ascent < 2 && descent <= 0 && descent > -1) {
      f.ascent = ascent;
      f.descent = descent;
    }
  }
  return f;
}

uint32_t ReaderFont::next(std::string_view bytes, size_t& at) const {
  if (codes == Codes::cmap) return cidMap.next(bytes, at);
  uint32_t code = static_cast<unsigned char>(bytes[at++]);
  if (codeBytes == 2 && at < bytes.size()) code = (code << 8) | static_cast<unsigned char>(bytes[at++]);
  // A UTF-16 map's surrogate pair is one code of four bytes.
  if (codes == Codes::utf16 && code >= 0xD800 && code < 0xDC00 && at + 1 < bytes.size()) {
    const uint32_t low =
        (uint32_t(static_cast<unsigned char>(bytes[at])) << 8) | static_cast<unsigned char>(bytes[at + 1]);
    if (low >= 0xDC00 && low < 0xE000) {
      at += 2;
      code = (code << 16) | low;
    }
  }
  return code;
}

QString ReaderFont::derivedText(uint32_t code) const {
  if (codes == Codes::utf16) return fontUtf16Text(code);
  if (collection == CidCollection::none) return {};
  // The codes of an Identity map are the CIDs.
  return cidUnicode(collection, codes == Codes::cmap ? cidMap.cid(code) : code);
}

size_t ReaderFont::bytes() const {
  size_t texts = 0;
  unicode.forEachSet([&texts](const QString& text) {
    if (!text.isEmpty()) texts += 32 + size_t(text.capacity()) * sizeof(QChar);
  });
  return sizeof(ReaderFont) + unicode.bytes() + widths.bytes() + verticalMetrics.bytes() + cidMap.bytes() + texts;
}

}  // namespace pdf
