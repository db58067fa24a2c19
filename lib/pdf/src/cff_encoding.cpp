#include "cff_encoding.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pdf {

namespace {

// The strings every CFF program shares, by string id, and the string id of each code in the
// standard encoding.
// clang-format off
constexpr std::array<std::string_view, 391> kStandardStrings = {
    ".notdef", "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quoteright",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero", "one", "two",
    "three", "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon", "less", "equal", "greater",
    "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",
    "quoteleft", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "exclamdown", "cent", "sterling",
    "fraction", "yen", "florin", "section", "currency", "quotesingle", "quotedblleft", "guillemotleft",
    "guilsinglleft", "guilsinglright", "fi", "fl", "endash", "dagger", "daggerdbl", "periodcentered", "paragraph",
    "bullet", "quotesinglbase", "quotedblbase", "quotedblright", "guillemotright", "ellipsis", "perthousand",
    "questiondown", "grave", "acute", "circumflex", "tilde", "macron", "breve", "dotaccent", "dieresis", "ring",
    "cedilla", "hungarumlaut", "ogonek", "caron", "emdash", "AE", "ordfeminine", "Lslash", "Oslash", "OE",
    "ordmasculine", "ae", "dotlessi", "lslash", "oslash", "oe", "germandbls", "onesuperior", "logicalnot", "mu",
    "trademark", "Eth", "onehalf", "plusminus", "Thorn", "onequarter", "divide", "brokenbar", "degree", "thorn",
    "threequarters", "twosuperior", "registered", "minus", "eth", "multiply", "threesuperior", "copyright", "Aacute",
    "Acircumflex", "Adieresis", "Agrave", "Aring", "Atilde", "Ccedilla", "Eacute", "Ecircumflex", "Edieresis",
    "Egrave", "Iacute", "Icircumflex", "Idieresis", "Igrave", "Ntilde", "Oacute", "Ocircumflex", "Odieresis",
    "Ograve", "Otilde", "Scaron", "Uacute", "Ucircumflex", "Udieresis", "Ugrave", "Yacute", "Ydieresis", "Zcaron",
    "aacute", "acircumflex", "adieresis", "agrave", "aring", "atilde", "ccedilla", "eacute", "ecircumflex",
    "edieresis", "egrave", "iacute", "icircumflex", "idieresis", "igrave", "ntilde", "oacute", "ocircumflex",
    "odieresis", "ograve", "otilde", "scaron", "uacute", "ucircumflex", "udieresis", "ugrave", "yacute", "ydieresis",
    "zcaron", "exclamsmall", "Hungarumlautsmall", "dollaroldstyle", "dollarsuperior", "ampersandsmall", "Acutesmall",
    "parenleftsuperior", "parenrightsuperior", "twodotenleader", "onedotenleader", "zerooldstyle", "oneoldstyle",
    "twooldstyle", "threeoldstyle", "fouroldstyle", "fiveoldstyle", "sixoldstyle", "sevenoldstyle", "eightoldstyle",
    "nineoldstyle", "commasuperior", "threequartersemdash", "periodsuperior", "questionsmall", "asuperior",
    "bsuperior", "centsuperior", "dsuperior", "esuperior", "isuperior", "lsuperior", "msuperior", "nsuperior",
    "osuperior", "rsuperior", "ssuperior", "tsuperior", "ff", "ffi", "ffl", "parenleftinferior",
    "parenrightinferior", "Circumflexsmall", "hyphensuperior", "Gravesmall", "Asmall", "Bsmall", "Csmall", "Dsmall",
    "Esmall", "Fsmall", "Gsmall", "Hsmall", "Ismall", "Jsmall", "Ksmall", "Lsmall", "Msmall", "Nsmall", "Osmall",
    "Psmall", "Qsmall", "Rsmall", "Ssmall", "Tsmall", "Usmall", "Vsmall", "Wsmall", "Xsmall", "Ysmall", "Zsmall",
    "colonmonetary", "onefitted", "rupiah", "Tildesmall", "exclamdownsmall", "centoldstyle", "Lslashsmall",
    "Scaronsmall", "Zcaronsmall", "Dieresissmall", "Brevesmall", "Caronsmall", "Dotaccentsmall", "Macronsmall",
    "figuredash", "hypheninferior", "Ogoneksmall", "Ringsmall", "Cedillasmall", "questiondownsmall", "oneeighth",
    "threeeighths", "fiveeighths", "seveneighths", "onethird", "twothirds", "zerosuperior", "foursuperior",
    "fivesuperior", "sixsuperior", "sevensuperior", "eightsuperior", "ninesuperior", "zeroinferior", "oneinferior",
    "twoinferior", "threeinferior", "fourinferior", "fiveinferior", "sixinferior", "seveninferior", "eightinferior",
    "nineinferior", "centinferior", "dollarinferior", "periodinferior", "commainferior", "Agravesmall",
    "Aacutesmall", "Acircumflexsmall", "Atildesmall", "Adieresissmall", "Aringsmall", "AEsmall", "Ccedillasmall",
    "Egravesmall", "Eacutesmall", "Ecircumflexsmall", "Edieresissmall", "Igravesmall", "Iacutesmall",
    "Icircumflexsmall", "Idieresissmall", "Ethsmall", "Ntildesmall", "Ogravesmall", "Oacutesmall",
    "Ocircumflexsmall", "Otildesmall", "Odieresissmall", "OEsmall", "Oslashsmall", "Ugravesmall", "Uacutesmall",
    "Ucircumflexsmall", "Udieresissmall", "Yacutesmall", "Thornsmall", "Ydieresissmall", "001.000", "001.001",
    "001.002", "001.003", "Black", "Bold", "Book", "Light", "Medium", "Regular", "Roman", "Semibold",
};
constexpr std::array<uint8_t, 256> kStandardEncoding = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6,
    7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
    36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91,
    92, 93, 94, 95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 0, 111, 112, 113, 114, 0, 115, 116,
    117, 118, 119, 120, 121, 122, 0, 123, 0, 124, 125, 126, 127, 128, 129, 130, 131, 0, 132, 133, 0, 134, 135, 136,
    137, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 138, 0, 139, 0, 0, 0, 0, 140, 141, 142, 143, 0, 0, 0, 0, 0,
    144, 0, 0, 0, 145, 0, 0, 146, 147, 148, 149, 0, 0, 0, 0,
};
// clang-format on

constexpr size_t kStandardEncodingSids = 150;  // its string ids run to 149
constexpr size_t kNameLimit = 127;             // what a glyph name is cut to, as the FreeType read cuts it
constexpr size_t kDictOperands = 48;           // a DICT deeper than this is left to FreeType
constexpr uint32_t kIsoAdobeGlyphs = 229;

// Reads a program's bytes, noting the first read past what it was given: a fault where the
// program is whole, a wish for more where it is not.
class CffBytes {
 public:
  CffBytes(std::string_view data, bool whole) : data_(data), whole_(whole) {}

  bool has(size_t at, size_t count) {
    if (at <= data_.size() && count <= data_.size() - at) return true;
    if (!whole_ && at <= SIZE_MAX - count) needed_ = std::max(needed_, at + count);
    return false;
  }
  uint32_t byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }
  uint32_t number(size_t at, size_t size) const {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value = value << 8 | byte(at + i);
    return value;
  }
  std::string_view slice(size_t at, size_t count) const { return data_.substr(at, count); }
  size_t needed() const { return needed_; }

 private:
  std::string_view data_;
  bool whole_;
  size_t needed_ = 0;
};

// An INDEX: its element count, where its offsets and data start and where it ends.
struct CffIndex {
  uint32_t count = 0;
  uint32_t offSize = 0;
  size_t offsets = 0;
  size_t data = 0;
  uint32_t dataSize = 0;
  size_t end = 0;

  uint32_t offset(const CffBytes& bytes, uint32_t i) const {
    return bytes.number(offsets + size_t(i) * offSize, offSize);
  }
};

// Reads the INDEX at `at`; its data must lie within the bytes only where `withData`.
bool cffIndex(CffBytes& bytes, size_t at, bool withData, CffIndex& index) {
  if (!bytes.has(at, 2)) return false;
  index = {};
  index.count = bytes.number(at, 2);
  if (index.count == 0) {
    index.end = at + 2;
    return true;
  }
  if (!bytes.has(at + 2, 1)) return false;
  index.offSize = bytes.byte(at + 2);
  if (index.offSize < 1 || index.offSize > 4) return false;
  index.offsets = at + 3;
  const size_t table = size_t(index.count + 1) * index.offSize;
  if (!bytes.has(index.offsets, table)) return false;
  index.data = index.offsets + table;
  const uint32_t last = index.offset(bytes, index.count);
  if (last == 0) return false;
  index.dataSize = last - 1;
  index.end = index.data + index.dataSize;
  return !withData || bytes.has(index.data, index.dataSize);
}

// Every element, its offsets held within the data and never going back, as a lenient reader
// holds them.
std::vector<std::string_view> cffElements(const CffBytes& bytes, const CffIndex& index) {
  std::vector<std::string_view> elements;
  elements.reserve(index.count);
  uint32_t from = 0;
  for (uint32_t n = 1; n <= index.count; ++n) {
    const uint32_t o = index.offset(bytes, n);
    const uint32_t to = std::max(from, std::min(o == 0 ? index.dataSize : o - 1, index.dataSize));
    elements.push_back(bytes.slice(index.data + from, to - from));
    from = to;
  }
  return elements;
}

// The Top DICT entries the encoding needs.
struct CffTop {
  int64_t charset = 0;
  int64_t encoding = 0;
  int64_t charStrings = 0;
  int64_t privateSize = 0;
  int64_t privateOffset = 0;
  bool cid = false;
};

enum class DictRead { read, unsupported };

DictRead cffTopDict(std::string_view dict, CffTop& top) {
  std::vector<int64_t> operands;
  bool real = false;
  for (size_t p = 0; p < dict.size();) {
    const auto v = static_cast<unsigned char>(dict[p]);
    auto at = [&](size_t i) { return uint32_t(static_cast<unsigned char>(dict[p + i])); };
    if (v >= 27 && v != 31) {
      if (operands.size() >= kDictOperands || v == 255) return DictRead::unsupported;
      if (v == 30) {
        // A real's nibbles run to an 0xf nibble; only its presence matters here.
        size_t q = p + 1;
        while (q < dict.size() && (at(q - p) & 0x0F) != 0x0F && (at(q - p) >> 4) != 0x0F) ++q;
        if (q >= dict.size()) return DictRead::unsupported;
        operands.push_back(0);
        real = true;
        p = q + 1;
        continue;
      }
      const size_t size = v == 28 ? 3 : v == 29 ? 5 : v >= 247 ? 2 : 1;
      if (size > dict.size() - p) return DictRead::unsupported;
      int64_t value = 0;
      if (v == 28) value = int16_t(at(1) << 8 | at(2));
      else if (v == 29) value = int32_t(at(1) << 24 | at(2) << 16 | at(3) << 8 | at(4));
      else if (v < 247) value = int64_t(v) - 139;
      else if (v < 251) value = (int64_t(v) - 247) * 256 + at(1) + 108;
      else value = -(int64_t(v) - 251) * 256 - at(1) - 108;
      operands.push_back(value);
      p += size;
      continue;
    }
    if (v == 31) return DictRead::unsupported;
    uint32_t op = v;
    if (v == 12) {
      if (p + 1 >= dict.size()) return DictRead::unsupported;
      op = 0x100 | at(1);
      ++p;
    }
    ++p;
    if (op == 15 || op == 16 || op == 17 || op == 18) {
      if (operands.size() < (op == 18 ? 2u : 1u) || real) return DictRead::unsupported;
      int64_t& field = op == 15 ? top.charset : op == 16 ? top.encoding : op == 17 ? top.charStrings : top.privateSize;
      field = operands[0];
      if (op == 18) top.privateOffset = operands[1];
    } else if (op == 0x11E) {
      top.cid = true;
    }
    operands.clear();
    real = false;
  }
  return DictRead::read;
}

// Each glyph's string id, from the charset at `offset`; false for a table that cannot be read.
bool cffCharset(CffBytes& bytes, int64_t offset, uint32_t glyphs, std::vector<uint32_t>& sids) {
  sids.assign(glyphs, 0);
  if (offset == 0) {
    if (glyphs > kIsoAdobeGlyphs) return false;
    for (uint32_t j = 0; j < glyphs; ++j) sids[j] = j;
    return true;
  }
  size_t at = size_t(offset);
  if (!bytes.has(at, 1)) return false;
  const uint32_t format = bytes.byte(at++);
  if (format == 0) {
    if (!bytes.has(at, size_t(glyphs - 1) * 2)) return false;
    for (uint32_t j = 1; j < glyphs; ++j, at += 2) sids[j] = bytes.number(at, 2);
    return true;
  }
  if (format != 1 && format != 2) return false;
  // Every range covers at least one glyph, so this ends within `glyphs` ranges.
  for (uint32_t j = 1; j < glyphs;) {
    const size_t size = format == 1 ? 1 : 2;
    if (!bytes.has(at, 2 + size)) return false;
    uint32_t sid = bytes.number(at, 2);
    uint32_t left = bytes.number(at + 2, size);
    at += 2 + size;
    if (sid > 0xFFFF - left) left = 0xFFFF - sid;
    for (uint32_t i = 0; j < glyphs && i <= left; ++i, ++j, ++sid) sids[j] = sid;
  }
  return true;
}

// Each code's glyph through the encoding at `offset`, and whether the encoding gives any.
bool cffCodes(CffBytes& bytes, int64_t offset, const std::vector<uint32_t>& sids, std::array<uint32_t, 256>& codes,
              bool& any) {
  const auto glyphs = uint32_t(sids.size());
  codes.fill(0);
  any = false;
  if (offset == 0) {
    // The lowest glyph of each string id the standard encoding uses.
    std::array<uint32_t, kStandardEncodingSids> glyphOf{};
    for (uint32_t g = glyphs; g-- > 0;)
      if (sids[g] < kStandardEncodingSids) glyphOf[sids[g]] = g;
    for (size_t c = 0; c < 256; ++c) codes[c] = glyphOf[kStandardEncoding[c]];
    any = std::any_of(codes.begin(), codes.end(), [](uint32_t g) { return g != 0; });
    return true;
  }
  size_t at = size_t(offset);
  if (!bytes.has(at, 2)) return false;
  const uint32_t format = bytes.byte(at);
  const uint32_t count = bytes.byte(at + 1);
  at += 2;
  if ((format & 0x7F) == 0) {
    if (!bytes.has(at, count)) return false;
    any = true;
    for (uint32_t j = 1; j <= count; ++j)
      if (j < glyphs) codes[bytes.byte(at + j - 1)] = j;
    at += count;
  } else if ((format & 0x7F) == 1) {
    if (!bytes.has(at, size_t(count) * 2)) return false;
    for (uint32_t j = 0, glyph = 1; j < count; ++j) {
      uint32_t code = bytes.byte(at + 2 * j);
      const uint32_t left = bytes.byte(at + 2 * j + 1) + 1;
      any = true;
      for (uint32_t k = glyph; k < glyph + left; ++k, ++code)
        if (k < glyphs && code < 256) codes[code] = k;
      glyph += left;
    }
    at += size_t(count) * 2;
  } else {
    return false;
  }
  if ((format & 0x80) == 0) return true;
  if (!bytes.has(at, 1)) return false;
  const uint32_t supplements = bytes.byte(at++);
  if (!bytes.has(at, size_t(supplements) * 3)) return false;
  for (uint32_t j = 0; j < supplements; ++j, at += 3) {
    const uint32_t code = bytes.byte(at);
    const uint32_t sid = bytes.number(at + 1, 2);
    const auto found = std::find(sids.begin(), sids.end(), sid);
    if (found != sids.end()) codes[code] = uint32_t(found - sids.begin());
  }
  return true;
}

}  // namespace

CffEncoding CffEncoding::read(std::string_view program, bool whole) {
  CffEncoding result;
  CffBytes bytes(program, whole);
  auto outcome = [&]() {
    if (bytes.needed() != 0) {
      result.outcome = Outcome::needMore;
      result.needed = bytes.needed();
    }
    return result;
  };
  if (!bytes.has(0, 4)) return outcome();
  if (bytes.byte(0) != 1 || bytes.byte(2) < 4 || bytes.byte(3) > 4) return result;
  CffIndex name, topIndex, strings, globalSubrs;
  if (!cffIndex(bytes, bytes.byte(2), true, name) || name.count == 0 || !cffIndex(bytes, name.end, true, topIndex) ||
      topIndex.count == 0 || !cffIndex(bytes, topIndex.end, true, strings) ||
      !cffIndex(bytes, strings.end, true, globalSubrs))
    return outcome();
  CffTop top;
  switch (cffTopDict(cffElements(bytes, topIndex).front(), top)) {
    case DictRead::read: break;
    case DictRead::unsupported: result.outcome = Outcome::unsupported; return result;
  }
  if (top.cid || top.charStrings <= 0 || top.charset < 0 || top.encoding < 0 || top.privateSize < 0 ||
      top.privateOffset < 0)
    return result;
  if (top.charset == 1 || top.charset == 2 || top.encoding == 1) {
    result.outcome = Outcome::unsupported;
    return result;
  }
  CffIndex glyphIndex;
  if (!cffIndex(bytes, size_t(top.charStrings), whole, glyphIndex)) return outcome();
  if (whole && top.privateSize != 0 && top.privateOffset != 0 &&
      !bytes.has(size_t(top.privateOffset), size_t(top.privateSize)))
    return result;
  if (glyphIndex.count == 0) return result;
  std::vector<uint32_t> sids;
  std::array<uint32_t, 256> codes{};
  bool any = false;
  if (!cffCharset(bytes, top.charset, glyphIndex.count, sids) || !cffCodes(bytes, top.encoding, sids, codes, any) ||
      !any)
    return outcome();
  const std::vector<std::string_view> ownStrings = cffElements(bytes, strings);
  for (size_t c = 0; c < 256; ++c) {
    if (codes[c] == 0) continue;
    const uint32_t sid = sids[codes[c]];
    std::string_view name = sid < kStandardStrings.size()   ? kStandardStrings[sid]
                            : sid == 0xFFFF                 ? std::string_view()
                            : sid - 391 < ownStrings.size() ? ownStrings[sid - 391]
                                                            : std::string_view();
    name = name.substr(0, std::min(name.find('\0'), kNameLimit));
    if (name != ".notdef") result.names[c] = std::string(name);
  }
  return result;
}

}  // namespace pdf
