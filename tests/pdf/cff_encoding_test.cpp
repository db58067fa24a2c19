#include "font_program_encoding.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <zlib.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Names = std::array<std::string, 256>;

// An INDEX, with two-byte offsets where its data needs them.
std::string cffIndex(const std::vector<std::string>& items) {
  size_t total = 1;
  for (const std::string& item : items) total += item.size();
  const int offSize = total > 0xFF ? 2 : 1;
  std::string out{0, char(items.size()), char(offSize)};
  auto offset = [&](size_t value) {
    if (offSize == 2) out += char(value >> 8);
    out += char(value & 0xFF);
  };
  size_t at = 1;
  offset(at);
  for (const std::string& item : items) offset(at += item.size());
  for (const std::string& item : items) out += item;
  return out;
}

std::string cffNumber(size_t value) { return {char(28), char(value >> 8), char(value & 0xFF)}; }

// Where the fixture's Top DICT writes each table's offset, for the cases that move one.
struct CffFixture {
  std::string program;
  size_t charsetOperand = 0, encodingOperand = 0, glyphsOperand = 0, charset = 0, encoding = 0, glyphs = 0;
};

// A bare CFF program of three glyphs named "A", "b" (standard strings) and "Alpha" (its own),
// with its own encoding giving them codes 65, 98 and 200; a global subroutine of `subroutine`
// bytes puts the charset and encoding that far further in.
CffFixture cffFixture(size_t subroutine = 0) {
  CffFixture f;
  const std::string header{1, 0, 4, 1};
  const std::string names = cffIndex({"F"});
  const std::string strings = cffIndex({"Alpha"});
  const std::string globalSubrs = subroutine ? cffIndex({std::string(subroutine, '\x0b')}) : std::string{0, 0};
  const size_t dictSize = 12, top = header.size() + names.size() + 5;
  f.charset = top + dictSize + strings.size() + globalSubrs.size();
  const std::string charset{0, 0, 34, 0, 67, 1, char(391 - 256)};
  f.encoding = f.charset + charset.size();
  const std::string encoding{0, 3, 65, 98, char(200)};
  f.glyphs = f.encoding + encoding.size();
  const std::string dict =
      cffNumber(f.charset) + char(15) + cffNumber(f.encoding) + char(16) + cffNumber(f.glyphs) + char(17);
  f.charsetOperand = top;
  f.encodingOperand = top + 4;
  f.glyphsOperand = top + 8;
  f.program = header + names + cffIndex({dict}) + strings + globalSubrs + charset + encoding +
              cffIndex({"\x0e", "\x0e", "\x0e", "\x0e"});
  return f;
}

// What the font reader gets for a font whose /FontFile3 is `program` flate-compressed (cut to
// `compressedCut` bytes where that is set), as it asks for it; `inPart` tells whether the read
// that decodes only the tables answered.
Names readThroughFlate(const std::string& program, size_t compressedCut = 0, bool* inPart = nullptr) {
  uLongf size = compressBound(uLong(program.size()));
  std::string compressed(size, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(program.data()),
                     uLong(program.size())),
            Z_OK);
  compressed.resize(compressedCut ? compressedCut : size);
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, compressed);
  stream.getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
  QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
  descriptor.replaceKey("/FontFile3", stream);
  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/FontDescriptor", descriptor);
  std::optional<Names> names = pdf::fontFlateCffEncoding(font);
  if (inPart) *inPart = names.has_value();
  if (names) return *names;
  // Else the reader reads the whole stream, as far as it decodes.
  std::string decoded;
  try {
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    decoded.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  } catch (const std::exception&) {
  }
  return pdf::fontProgramEncoding(decoded);
}

// The codes given names, as "code=name" words.
std::string named(const Names& names) {
  std::string out;
  for (size_t c = 0; c < names.size(); ++c)
    if (!names[c].empty()) out += std::to_string(c) + "=" + names[c] + " ";
  return out;
}

TEST(HostileCffProgram, TheProgramsOwnEncodingNamesItsCodesWholeOrDecodedInPart) {
  // Tables within the first bytes decoded, and past several rounds of them.
  for (const size_t subroutine : {0, 5000}) {
    const std::string program = cffFixture(subroutine).program;
    EXPECT_EQ(named(pdf::fontProgramEncoding(program)), "65=A 98=b 200=Alpha ") << subroutine;
    bool inPart = false;
    EXPECT_EQ(named(readThroughFlate(program, 0, &inPart)), "65=A 98=b 200=Alpha ") << subroutine;
    EXPECT_TRUE(inPart) << subroutine;
  }
}

TEST(HostileCffProgram, AProgramCutShortOrPointingPastItsEndGivesNoNamesAndNoCrash) {
  const CffFixture f = cffFixture();
  auto cut = [&](size_t size) { return [size](std::string& p) { p.resize(size); }; };
  auto point = [](size_t operand, size_t to) {
    return [operand, to](std::string& p) { p.replace(operand, 3, cffNumber(to)); };
  };
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"cut in the header", cut(3)},
      {"cut in the name index", cut(7)},
      {"cut in the top dict", cut(f.charsetOperand + 2)},
      {"cut in the charset", cut(f.charset + 3)},
      {"cut in the encoding", cut(f.encoding + 3)},
      {"cut in the glyph offsets", cut(f.glyphs + 4)},
      {"cut in the glyphs", cut(f.program.size() - 1)},
      {"charset past the end", point(f.charsetOperand, 0x7FFF)},
      {"encoding past the end", point(f.encodingOperand, 0x7FFF)},
      {"glyphs past the end", point(f.glyphsOperand, 0x7FFF)},
      {"glyphs at the charset", point(f.glyphsOperand, f.charset)},
      {"charset of no known format", [&](std::string& p) { p[f.charset] = 7; }},
      {"encoding of no known format", [&](std::string& p) { p[f.encoding] = 5; }},
      {"glyph index of five-byte offsets", [&](std::string& p) { p[f.glyphs + 2] = 5; }},
      {"encoding claiming 255 codes", [&](std::string& p) { p[f.encoding + 1] = char(255); }},
      {"name index of 65535 entries", [&](std::string& p) { p[4] = p[5] = char(0xFF); }},
  };
  for (const auto& c : cases) {
    std::string program = f.program;
    c.change(program);
    EXPECT_EQ(named(pdf::fontProgramEncoding(program)), "") << c.what;
    EXPECT_EQ(named(readThroughFlate(program)), "") << c.what;
  }
}

TEST(HostileCffProgram, AFlateStreamCutShortIsLeftToTheWholeDecode) {
  const std::string program = cffFixture().program;
  bool inPart = true;
  EXPECT_EQ(named(readThroughFlate(program, 20, &inPart)), "");
  EXPECT_FALSE(inPart);
}

}  // namespace
