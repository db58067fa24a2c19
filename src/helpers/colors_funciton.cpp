/*
 * Reads colours from hexadecimal text and makes random variations of palette colours as such text.
 */
#include "helpers/colors_funciton.h"

#include "helpers/string_functions.h"

#include <QRandomGenerator>

#include <algorithm>

QColor hexToColor(const QString& text) {
  QString digits = text.trimmed();
  if (digits.startsWith(u'#')) digits.remove(0, 1);
  const bool hexOnly = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
  });
  if (digits.isEmpty() || digits.size() > 8 || !hexOnly) return QColor::fromRgba(kHexColorFallback);
  // At most eight hexadecimal digits get here, so the value fits 32 bits and the conversion can't
  // fail.
  QRgb value = digits.toUInt(nullptr, 16);
  // Six digits carry no alpha: "3366CC" becomes 0xFF3366CC.
  if (digits.size() == 6) value |= 0xFF000000u;
  return QColor::fromRgba(value);
}

QString randomColorHexString() { return randomColorHexString(*QRandomGenerator::global()); }

QString randomColorHexString(QRandomGenerator& generator) {
  const QString picked = QString(colorPalette[generator.bounded(int(colorPalette.size()))]).mid(1);
  QString result = QStringLiteral("#");
  for (int i = 0; i < 3; ++i) {
    // The upper bound is exclusive, so 17 allows +16. A component of f8 (248) moved by +16 gives
    // 264, clamped to 255 and written "ff".
    const int offset = generator.bounded(-16, 17);
    const int component = std::clamp(int(picked.mid(i * 2, 2).toUInt(nullptr, 16)) + offset, 0, 255);
    result += QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0'));
  }
  return result;
}
