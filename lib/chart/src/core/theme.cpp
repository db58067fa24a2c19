/*
 * Supplies the chart's colours: a light and a dark set, a choice between them by background, and a
 * default palette of ten.
 */
#include <chart/core/types.h>

namespace chart {

Theme Theme::light() {
  return {
      Qt::white, QColor(0x4D, 0x4D, 0x4D), QColor(0xB5, 0xB5, 0xB5), QColor(0xDB, 0xDB, 0xDB), QColor(0x40, 0x40, 0x40),
      Qt::white, QColor(0xB8, 0xB8, 0xB8)};
}

Theme Theme::dark() {
  return {QColor(0x20, 0x20, 0x20), QColor(0xDB, 0xDB, 0xDB), QColor(0x66, 0x66, 0x66), QColor(0x41, 0x41, 0x41),
          QColor(0xF2, 0xF2, 0xF2), QColor(0x1F, 0x1F, 0x1F), QColor(0x5A, 0x5A, 0x5A)};
}

// An invalid or fully transparent background gives the light set. Otherwise lightness decides:
// #202020, at about 0.13, goes dark, and then just the background field is replaced.
Theme Theme::forBackground(const QColor& background) {
  if (!background.isValid() || background.alpha() == 0) return light();
  Theme t = background.lightnessF() < 0.5 ? dark() : light();
  t.background = background;
  return t;
}

QList<QColor> defaultPalette() {
  return {QColor(0x4B87B9), QColor(0xC06C84), QColor(0xF67280), QColor(0xF8B195), QColor(0x74B49B),
          QColor(0x00A8B5), QColor(0x494CA2), QColor(0xFFCD60), QColor(0xFFF0DB), QColor(0xEEEEEE)};
}

}  // namespace chart
