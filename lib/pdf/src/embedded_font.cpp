/*
 * Loads one face from font bytes, records the glyphs drawn and turns them into a PDF font subset
 * with widths, text map and CID list. Both factories go through open(), which must succeed before
 * other calls, since it sets up the HarfBuzz font and, for CFF, the FreeType face. Glyphs found by
 * lookup or shaping go to use(), which returns the codes to write; program() comes last, as it
 * covers only glyphs recorded by then. HarfBuzz and FreeType read data_ in place, so those bytes
 * must outlive both.
 */
#include "embedded_font.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cmath>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H

namespace pdf {

namespace {

// Reads a big-endian 16-bit value of a table.
int embeddedFontShort(const char* data, unsigned length, unsigned at, bool isSigned) {
  // A table too short for the value reads as 0, so a missing table yields zeros rather than a read
  // past its end.
  if (at + 2 > length) return 0;
  const int v = (uchar(data[at]) << 8) | uchar(data[at + 1]);
  // Two's complement by hand: 0xFF38 is 65336, which becomes -200.
  return isSigned && v >= 0x8000 ? v - 0x10000 : v;
}

QByteArray embeddedFontHex(unsigned v, int digits) {
  return QByteArray::number(v, 16).toUpper().rightJustified(digits, '0');
}

}  // namespace

// The blob, face and, for CID-keyed CFF faces, FreeType's view that maps glyphs to CIDs.
struct EmbeddedFont::Faces {
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  FT_Library library = nullptr;
  FT_Face ftFace = nullptr;
  ~Faces() {
    // The face goes before the library that owns it. HarfBuzz objects are reference counted and
    // their destroy calls accept null, so a half-opened font is released here too.
    if (ftFace) FT_Done_Face(ftFace);
    if (library) FT_Done_FreeType(library);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

std::unique_ptr<EmbeddedFont> EmbeddedFont::fromFile(const QString& path, unsigned faceIndex) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return nullptr;
  std::unique_ptr<EmbeddedFont> font(new EmbeddedFont);
  if (!font->open(file.readAll(), faceIndex)) return nullptr;
  return font;
}

std::unique_ptr<EmbeddedFont> EmbeddedFont::fromData(const QByteArray& data) {
  std::unique_ptr<EmbeddedFont> font(new EmbeddedFont);
  if (!font->open(data, 0)) return nullptr;
  return font;
}

// Member order matters after this: faces_ is declared after data_, so it is destroyed first, while
// the bytes it points into still exist.
EmbeddedFont::~EmbeddedFont() { hb_font_destroy(font_); }

bool EmbeddedFont::open(QByteArray data, unsigned faceIndex) {
  data_ = std::move(data);
  faces_ = std::make_unique<Faces>();
  faces_->blob = hb_blob_create(data_.constData(), unsigned(data_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  // Data that is no font counts zero faces, so even index 0 is refused here.
  if (faceIndex >= hb_face_count(faces_->blob)) return false;
  faces_->face = hb_face_create(faces_->blob, faceIndex);
  if (hb_face_get_glyph_count(faces_->face) == 0) return false;
  upem_ = hb_face_get_upem(faces_->face);
  font_ = hb_font_create(faces_->face);
  // With the scale equal to the em, HarfBuzz reports advances and extents in font units, which
  // program() relies on when it multiplies by 1000 / upem_.
  hb_font_set_scale(font_, int(upem_), int(upem_));
  hb_blob_t* cff = hb_face_reference_table(faces_->face, HB_TAG('C', 'F', 'F', ' '));
  compact_ = hb_blob_get_length(cff) > 0;
  hb_blob_destroy(cff);
  if (compact_) {
    // A CID-keyed CFF face draws by CID: FreeType knows each glyph's.
    if (FT_Init_FreeType(&faces_->library) ||
        FT_New_Memory_Face(faces_->library, reinterpret_cast<const FT_Byte*>(data_.constData()), FT_Long(data_.size()),
                           FT_Long(faceIndex), &faces_->ftFace))
      return false;
  }
  return true;
}

bool EmbeddedFont::has(char32_t c) const { return glyphOf(c) != 0; }

unsigned EmbeddedFont::glyphOf(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, c, &glyph) ? glyph : 0;
}

int EmbeddedFont::use(unsigned glyph, const QString& text) {
  auto found = glyphs_.find(glyph);
  if (found == glyphs_.end()) {
    int code = int(glyph);
    if (compact_) {
      FT_UInt cid = 0;
      // A non-zero result means the face is not CID-keyed; the glyph number then stays the code.
      // The code is fixed at first use, so text already written stays valid.
      if (!FT_Get_CID_From_Glyph_Index(faces_->ftFace, glyph, &cid)) code = int(cid);
    }
    found = glyphs_.emplace(glyph, std::make_pair(code, text)).first;
  } else if (found->second.second.isEmpty()) {
    found->second.second = text;
  }
  return found->second.first;
}

EmbeddedFontProgram EmbeddedFont::program() const {
  EmbeddedFontProgram out;
  out.compact = compact_;
  hb_face_t* face = faces_->face;

  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_set_t* keep = hb_subset_input_glyph_set(input);
  hb_set_add(keep, 0);
  for (const auto& [glyph, entry] : glyphs_) hb_set_add(keep, glyph);
  // TrueType keeps its glyph numbers, which the content streams use as codes; CFF draws by CID.
  if (!compact_) hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  // The plan keeps what it needs from the input, which can be released before the plan is
  // executed.
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face, input);
  hb_subset_input_destroy(input);
  // The subset holds more than the glyphs drawn: the components of composite glyphs and the
  // glyphs the layout tables reach from them (an Arabic letter's joining forms). The CIDSet must
  // list every one, as PDF/A requires.
  std::vector<int> present;
  if (plan) {
    const hb_map_t* kept = hb_subset_plan_old_to_new_glyph_mapping(plan);
    const unsigned count = hb_face_get_glyph_count(face);
    for (unsigned glyph = 0; glyph < count; ++glyph) {
      if (!hb_map_has(kept, glyph)) continue;
      FT_UInt cid = glyph;
      // A failed lookup falls back to the glyph number, the same rule as in use(), so both agree
      // on the codes.
      if (compact_ && FT_Get_CID_From_Glyph_Index(faces_->ftFace, glyph, &cid)) cid = glyph;
      present.push_back(int(cid));
    }
    if (hb_face_t* subset = hb_subset_plan_execute_or_fail(plan)) {
      // CFF is embedded as the bare table, TrueType as the whole font file.
      hb_blob_t* blob =
          compact_ ? hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' ')) : hb_face_reference_blob(subset);
      unsigned length = 0;
      const char* bytes = hb_blob_get_data(blob, &length);
      out.fontFile = QByteArray(bytes, qsizetype(length));
      hb_blob_destroy(blob);
      hb_face_destroy(subset);
    }
    hb_subset_plan_destroy(plan);
  }

  char name[128] = {0};
  unsigned nameLength = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &nameLength, name);
  QByteArray postScript = QByteArray(name).replace(' ', '-');
  if (postScript.isEmpty()) postScript = "Embedded";
  // The tag differs with the glyphs in the subset, as readers expect.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // The map iterates in glyph order, so the drawing order does not change the tag. The comma keeps
  // glyphs 1 and 23 apart from 12 and 3.
  for (const auto& [glyph, entry] : glyphs_) hash.addData(QByteArray::number(glyph) + ',');
  const QByteArray digest = hash.result();
  QByteArray tag;
  for (int i = 0; i < 6; ++i) tag += char('A' + uchar(digest[i]) % 26);
  out.baseFont = tag + '+' + postScript;

  hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
  unsigned headLength = 0;
  const char* headData = hb_blob_get_data(head, &headLength);
  const double scale = 1000.0 / upem_;
  // The four signed values from byte 36 of the head table are xMin, yMin, xMax and yMax.
  for (int i = 0; i < 4; ++i)
    out.bbox[i] = int(embeddedFontShort(headData, headLength, 36 + 2 * unsigned(i), true) * scale);
  hb_blob_destroy(head);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font_, &extents);
  out.ascent = int(extents.ascender * scale);
  out.descent = int(extents.descender * scale);

  // Sorted again by code, because CIDs need not follow glyph order.
  std::map<int, std::pair<unsigned, QString>> byCode;
  for (const auto& [glyph, entry] : glyphs_) byCode.emplace(entry.first, std::make_pair(glyph, entry.second));
  int maxCode = 0;
  QByteArray mappings;
  int inBlock = 0;
  QByteArray block;
  // A block states its entry count before its entries, so they are buffered until the count is
  // known.
  auto flush = [&] {
    if (inBlock) mappings += QByteArray::number(inBlock) + " beginbfchar\n" + block + "endbfchar\n";
    inBlock = 0;
    block.clear();
  };
  for (const auto& [code, entry] : byCode) {
    maxCode = std::max(maxCode, code);
    // An advance of 1139 in a 2048-unit em gives 556.
    out.widths.emplace_back(code, int(std::lround(hb_font_get_glyph_h_advance(font_, entry.first) * scale)));
    if (entry.second.isEmpty()) continue;
    QByteArray utf16;
    // Goes by UTF-16 unit: a ligature for "fi" gives 00660069, and U+1F600 gives its surrogate
    // pair D83DDE00.
    for (QChar c : entry.second) utf16 += embeddedFontHex(c.unicode(), 4);
    block += '<' + embeddedFontHex(unsigned(code), 4) + "> <" + utf16 + ">\n";
    // A bfchar block may hold at most 100 entries: 250 mappings become blocks of 100, 100 and 50,
    // the last written by the flush after the loop.
    if (++inBlock == 100) flush();
  }
  flush();
  out.toUnicode =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
      mappings + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  // The drawn codes are added even if the plan failed; repeats are harmless, since bits are only
  // OR-ed in.
  for (const auto& [glyph, entry] : glyphs_) present.push_back(entry.first);
  present.push_back(0);
  for (int code : present) maxCode = std::max(maxCode, code);
  out.cidSet = QByteArray(maxCode / 8 + 1, '\0');
  // The highest bit comes first: CID 10 sets 0x20 in byte 1.
  for (int code : present) out.cidSet[code / 8] = char(uchar(out.cidSet[code / 8]) | (0x80 >> (code % 8)));
  return out;
}

}  // namespace pdf
