#pragma once

#include <QSize>

class QColor;
class QIcon;

// The size a tab shows a badged icon at: the 28-pixel glyph with room at its leading side for
// a counter wider than the glyph ("999+").
inline constexpr QSize kBadgedTabIconSize(40, 28);

// A tab icon with its red unread counter over the glyph's top corner; "999+" past 999.
QIcon badgedTabIcon(char32_t code, int count, const QColor& colour);
