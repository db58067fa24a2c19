#pragma once

#include <QColor>
#include <QString>

class QRandomGenerator;

// What hexToColor gives for a colour text it cannot read: Material grey 500,
// neutral on both themes, so a bad server colour never breaks a chart.
inline constexpr QRgb kHexColorFallback = 0xFF9E9E9E;

// "#RRGGBB" (the "#" is optional) gives that colour fully opaque; any other count
// of 1 to 8 hexadecimal digits is taken as the whole ARGB value ("#803366CC").
// An empty, non-hexadecimal or longer text gives kHexColorFallback.
QColor hexToColor(const QString& text);

// A colour near a random palette colour: each of red, green and blue moved by
// -16..+16 and clamped, as "#" and six lower-case hexadecimal digits.
QString randomColorHexString();
QString randomColorHexString(QRandomGenerator& generator);
