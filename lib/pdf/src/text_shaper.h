#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace pdf {

class EmbeddedFont;
class Font;

// A glyph placed in its run, in ems from the run's start (y grows upwards), with the text it
// copies out as (empty for the second glyph of one character).
struct ShapedGlyph {
  unsigned glyph = 0;
  double x = 0, y = 0;
  QString text;
};

// Part of a line in visual order: text the chosen font draws itself, or glyphs of a fallback font.
struct ShapedRun {
  EmbeddedFont* font = nullptr;  // null: the chosen font draws `text`
  QString text;
  std::vector<ShapedGlyph> glyphs;
  double width = 0;  // in ems
  // The run's text in logical order, for readers to copy out in place of what its glyphs map to;
  // set where they cannot say it alone: right-to-left runs (drawn in visual order, ligatures
  // included) and characters drawn as the replacement.
  QString actualText;
};

// What the chosen font can do: encode a character, and measure a text in ems.
struct PrimaryFont {
  std::function<bool(char32_t)> has;
  std::function<double(QStringView)> width;
};

// Splits a line among the chosen font and a chain of fallback faces (DejaVu for Latin, Greek,
// Cyrillic, Hebrew and Arabic, then the Noto face of the character's script, Noto CJK for Han,
// kana and Hangul, then Noto's symbol faces), matched to the font's family and weight. A word
// that needs a fallback face is drawn wholly in it. The line is ordered for display with the
// Unicode bidirectional algorithm and split by script, and each fallback piece is shaped with
// HarfBuzz. A character no face has is drawn as the replacement character and remembered in
// `undrawn()`.
class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // False when the chosen font draws the line as it stands: it has every character and
  // nothing runs right to left.
  static bool needsShaping(QStringView line, const std::function<bool(char32_t)>& has);
  // The characters the standard fonts encode (WinAnsi).
  static bool standardHas(char32_t c);
  // The content operator that opens a span copying out as `text` (closed by "EMC").
  static QByteArray actualTextSpan(const QString& text);

  // Empty when the chosen font draws the line as it stands; with `always`, a line is shaped even
  // then (a chosen font that has nothing draws every character through the fallback faces).
  std::vector<ShapedRun> shape(const Font& font, QStringView line, const PrimaryFont& primary, bool always = false);
  // The face of a TrueType font's own bytes, kept per font data; null when unreadable.
  EmbeddedFont* faceOf(const Font& font);
  // The characters no face could draw so far, each once, in the order met.
  QString undrawn() const { return undrawn_; }

 private:
  EmbeddedFont* face(const QString& file, unsigned index);
  // Font files under the data folders, with the face index, in the order they are tried for a
  // character of `script`; `cjkFace` picks the regional face of the CJK collections.
  static std::vector<std::pair<QString, unsigned>> chain(const Font& font, int script, unsigned cjkFace);

  std::map<QString, std::unique_ptr<EmbeddedFont>> faces_;  // null when the file is unreadable
  std::map<std::tuple<int, int, unsigned>, std::vector<std::pair<QString, unsigned>>> chains_;
  QSet<char32_t> reported_;
  QString undrawn_;
};

}  // namespace pdf
