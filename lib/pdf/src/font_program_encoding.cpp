#include "font_program_encoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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

}  // namespace

std::array<std::string, 256> fontProgramEncoding(std::string_view program) {
  std::array<std::string, 256> names;
  FT_Library rawLibrary = nullptr;
  if (program.empty() || FT_Init_FreeType(&rawLibrary) != 0) return names;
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
