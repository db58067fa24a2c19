/*
 * Builds font values: each with method copies the font and changes one property of the copy, and
 * copies of a TrueType font share one byte array.
 */
#include "pdf/font.h"

namespace pdf {

Font::Font(Family family, double size, Style style) : family_(family), size_(size), style_(style) {}

Font Font::trueType(QByteArray data, double size) {
  Font font(Family::TrueType, size);
  font.data_ = std::make_shared<const QByteArray>(std::move(data));
  return font;
}

const QByteArray& Font::data() const {
  static const QByteArray none;
  return data_ ? *data_ : none;
}

Font Font::withSize(double size) const {
  Font font = *this;
  font.size_ = size;
  return font;
}

Font Font::withLanguage(QString language) const {
  Font font = *this;
  font.language_ = std::move(language);
  return font;
}

QString Font::faceKey() const {
  // Copies of one font give the same key; size and language don't enter it.
  if (family_ == Family::TrueType) return QStringLiteral("ttf:%1").arg(quintptr(data_.get()));
  return QStringLiteral("std:%1:%2").arg(int(family_)).arg(int(style_));
}

}  // namespace pdf
