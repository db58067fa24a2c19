#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

struct hb_font_t;

namespace pdf {

// What a document needs to write one subset font as a Type0 font with Identity-H codes.
struct EmbeddedFontProgram {
  QByteArray baseFont;   // with its subset tag
  bool compact = false;  // CFF (CIDFontType0, FontFile3) rather than TrueType (CIDFontType2, FontFile2)
  QByteArray fontFile;
  std::vector<std::pair<int, int>> widths;  // code and width in thousandths of an em, by code
  QByteArray toUnicode;                     // the CMap stream
  QByteArray cidSet;                        // one bit per CID present, for PDF/A-1
  int bbox[4] = {0, 0, 0, 0};
  int ascent = 0, descent = 0;
};

// One face of a font file that text falls back to: answers which characters it has, shapes
// with HarfBuzz and remembers the glyphs drawn, with their text, for the subset it writes.
class EmbeddedFont {
 public:
  // Null when the file is missing or holds no such face.
  static std::unique_ptr<EmbeddedFont> fromFile(const QString& path, unsigned faceIndex);
  static std::unique_ptr<EmbeddedFont> fromData(const QByteArray& data);
  ~EmbeddedFont();
  EmbeddedFont(const EmbeddedFont&) = delete;
  EmbeddedFont& operator=(const EmbeddedFont&) = delete;

  bool has(char32_t c) const;
  unsigned glyphOf(char32_t c) const;  // 0 when missing
  // Scaled to font units.
  hb_font_t* shaper() const { return font_; }
  double unitsPerEm() const { return upem_; }
  // The code content streams write for the glyph; the first text met is what it copies out as.
  int use(unsigned glyph, const QString& text);
  bool used() const { return !glyphs_.empty(); }
  // The subset of the glyphs used so far; empty font file when the subsetter fails.
  EmbeddedFontProgram program() const;

 private:
  EmbeddedFont() = default;
  bool open(QByteArray data, unsigned faceIndex);

  QByteArray data_;
  struct Faces;
  std::unique_ptr<Faces> faces_;
  hb_font_t* font_ = nullptr;
  double upem_ = 1000;
  bool compact_ = false;
  std::map<unsigned, std::pair<int, QString>> glyphs_;  // glyph to code and text
};

}  // namespace pdf
