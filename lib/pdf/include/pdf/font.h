#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace pdf {

// A font as a value: a standard font of the format, or TrueType bytes to embed.
// A document turns it into its own font object when something is drawn or measured.
class Font {
 public:
  enum class Family { Helvetica, TimesRoman, Courier, TrueType };
  enum class Style { Regular, Bold };

  Font() = default;
  Font(Family family, double size, Style style = Style::Regular);
  static Font trueType(QByteArray data, double size);

  Family family() const { return family_; }
  double size() const { return size_; }
  Style style() const { return style_; }
  bool isStandard() const { return family_ != Family::TrueType; }
  const QByteArray& data() const;
  // The same face and style at another size.
  Font withSize(double size) const;
  // The language of the text drawn with it, a BCP 47 tag such as "ja" (empty: untagged). It
  // picks the regional forms of Han characters and is given to the shaper.
  const QString& language() const { return language_; }
  Font withLanguage(QString language) const;
  // Identifies the face (not the size) within one document.
  QString faceKey() const;

 private:
  Family family_ = Family::Helvetica;
  double size_ = 8;
  Style style_ = Style::Regular;
  std::shared_ptr<const QByteArray> data_;
  QString language_;
};

// The font a grid and a page-number field use when none is set.
inline Font defaultFont() { return Font(Font::Family::Helvetica, 8); }

}  // namespace pdf
