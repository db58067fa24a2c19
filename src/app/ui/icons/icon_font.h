#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

// Icons drawn by code point from the Material Design icon font
// (Debian package fonts-material-design-icons-iconfont). Without the font, or
// for a code point it lacks, the icon is a framed question mark and a warning
// is logged once, so a missing icon is plain to see but never breaks a page.
class IconFont {
 public:
  static constexpr const char* kFileName = "MaterialIcons-Regular.ttf";

  // Loads the font on the first call; true when it is usable.
  static bool isAvailable();
  static QString family();  // empty without the font
  static QFont font(int pixelSize);
  static bool hasIcon(char32_t codePoint);
  // The logout glyph, or "exit to app" where the font is too old to have it.
  static char32_t logoutIcon();

  static QPixmap pixmap(char32_t codePoint, int size, const QColor& color, qreal devicePixelRatio = 1.0);
  // Scales to any size; the disabled mode draws at 38 % opacity. A right-to-left `direction`
  // draws the glyph mirrored, as arrows that point along the reading order (back, forward) are;
  // Qt::LayoutDirectionAuto follows the application's direction at each paint.
  static QIcon icon(char32_t codePoint, const QColor& color, Qt::LayoutDirection direction = Qt::LeftToRight);
  // Drawn in the application palette's `role` at each paint, so it follows a change of theme.
  static QIcon themedIcon(char32_t codePoint, QPalette::ColorRole role = QPalette::WindowText,
                          Qt::LayoutDirection direction = Qt::LeftToRight);
};
