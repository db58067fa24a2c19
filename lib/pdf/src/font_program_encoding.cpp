#include "font_program_encoding.h"

#include "cff_encoding.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <zlib.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace pdf {

namespace {

struct ProgramLibraryClose {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct ProgramFaceClose {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The font's own encoding first; a TrueType font's symbol map (codes at 0xF000 up) or Mac map
// where it has no other.
bool programSelectCharmap(FT_Face face, bool& symbol) {
  for (const FT_Encoding encoding : {FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT,
                                     FT_ENCODING_ADOBE_LATIN_1, FT_ENCODING_MS_SYMBOL, FT_ENCODING_APPLE_ROMAN})
    if (FT_Select_Charmap(face, encoding) == 0) {
      symbol = encoding == FT_ENCODING_MS_SYMBOL;
      return true;
    }
  return false;
}

// A first guess at how far the tables reach (a few hundred bytes in a subset); more is decoded
// as they turn out to need it.
constexpr size_t kFirstDecode = 512;
constexpr size_t kDecodeStep = 1 << 16;

// A flate stream decoded on demand from its start.
class FlateStart {
 public:
  explicit FlateStart(std::shared_ptr<Buffer> raw) : raw_(std::move(raw)) {
    stream_.next_in = raw_->getBuffer();
    stream_.avail_in = uInt(std::min<size_t>(raw_->getSize(), UINT32_MAX));
    open_ = raw_->getSize() <= UINT32_MAX && inflateInit(&stream_) == Z_OK;
    failed_ = !open_;
  }
  ~FlateStart() {
    if (open_) inflateEnd(&stream_);
  }
  FlateStart(const FlateStart&) = delete;
  FlateStart& operator=(const FlateStart&) = delete;

  // Decodes until `size` bytes are out or the stream ends; false where it breaks off or is
  // damaged, which the full decode reports in its own way.
  bool decode(size_t size) {
    while (!failed_ && !ended_ && out_.size() < size) {
      const size_t before = out_.size();
      // At most a step at a time, so that a wish from a damaged offset costs no more than the data.
      const size_t room = std::clamp<size_t>(size - before, kFirstDecode, kDecodeStep);
      out_.resize(before + room);
      stream_.next_out = reinterpret_cast<Bytef*>(out_.data() + before);
      stream_.avail_out = uInt(room);
      const int status = inflate(&stream_, Z_NO_FLUSH);
      out_.resize(before + room - stream_.avail_out);
      ended_ = status == Z_STREAM_END;
      failed_ = !ended_ && (status != Z_OK || (stream_.avail_in == 0 && stream_.avail_out != 0));
    }
    return !failed_;
  }
  std::string_view out() const { return out_; }
  bool ended() const { return ended_; }

 private:
  std::shared_ptr<Buffer> raw_;
  z_stream stream_{};
  std::string out_;
  bool open_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

// The font's program stream where it is bare flate data read by no other key first.
std::shared_ptr<Buffer> flateProgram(QPDFObjectHandle font) {
  QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
  if (!descriptor.isDictionary() || descriptor.getKey("/FontFile").isStream() ||
      descriptor.getKey("/FontFile2").isStream())
    return {};
  QPDFObjectHandle file = descriptor.getKey("/FontFile3");
  if (!file.isStream()) return {};
  QPDFObjectHandle dict = file.getDict();
  QPDFObjectHandle filter = dict.getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  if (!filter.isNameAndEquals("/FlateDecode") || !dict.getKey("/DecodeParms").isNull() || dict.hasKey("/F")) return {};
  try {
    return file.getRawStreamData();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::optional<std::array<std::string, 256>> fontFlateCffEncoding(QPDFObjectHandle font) {
  std::shared_ptr<Buffer> raw = flateProgram(font);
  if (!raw) return std::nullopt;
  FlateStart program(std::move(raw));
  // Each round decodes more than the last until the stream ends, so this ends.
  for (size_t size = kFirstDecode;;) {
    if (!program.decode(size) || program.out().empty() || program.out()[0] != 1) return std::nullopt;
    CffEncoding read = CffEncoding::read(program.out(), program.ended());
    if (read.outcome == CffEncoding::Outcome::read) return std::move(read.names);
    if (read.outcome != CffEncoding::Outcome::needMore || program.ended()) return std::nullopt;
    size = std::max(read.needed, program.out().size() * 2);
  }
}

std::array<std::string, 256> fontProgramEncoding(std::string_view program) {
  std::array<std::string, 256> names;
  FT_Library rawLibrary = nullptr;
  if (program.empty()) return names;
  // Bare CFF (major version 1 first) by its own tables; FreeType for the rest.
  if (program[0] == 1) {
    CffEncoding read = CffEncoding::read(program, true);
    if (read.outcome == CffEncoding::Outcome::read) return std::move(read.names);
  }
  if (FT_Init_FreeType(&rawLibrary) != 0) return names;
  const std::unique_ptr<FT_LibraryRec_, ProgramLibraryClose> library(rawLibrary);
  FT_Face rawFace = nullptr;
  // FreeType reads the bytes in place; `program` outlives the face, closed before this returns.
  if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(program.data()), FT_Long(program.size()), 0,
                         &rawFace) != 0)
    return names;
  const std::unique_ptr<FT_FaceRec_, ProgramFaceClose> face(rawFace);
  bool symbol = false;
  if (!FT_HAS_GLYPH_NAMES(face.get()) || !programSelectCharmap(face.get(), symbol)) return names;
  char name[128];
  for (FT_ULong code = 0; code < 256; ++code) {
    FT_UInt glyph = FT_Get_Char_Index(face.get(), code);
    if (glyph == 0 && symbol) glyph = FT_Get_Char_Index(face.get(), 0xF000 + code);
    if (glyph == 0 || FT_Get_Glyph_Name(face.get(), glyph, name, sizeof name) != 0) continue;
    if (std::string_view(name) != ".notdef") names[code] = name;
  }
  return names;
}

}  // namespace pdf
