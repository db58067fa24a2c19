/*
 * Measures how a text in a picture reads. paintedText counts an area's pixels by colour, takes the
 * commonest as background and rates the others against it with wcagContrast; readable() judges the
 * totals.
 */
#include "painted_text.h"

#include "ink.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve before weighting. The weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double wcagContrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of arguments does not matter. White on black
  // gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

PaintedText paintedText(const QImage& image, const QRect& area, double wanted) {
  // Within the picture: QImage::copy fills what lies outside with black.
  const QImage part = image.copy(area & image.rect()).convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  const QRgb background = commonestPixel(part, counts);
  PaintedText text;
  text.background = QColor::fromRgb(background);
  // If nothing stands out, ink equals background, the ratio stays 1 and drawn stays 0, which
  // readable() rejects.
  text.ink = text.background;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.key() == background) continue;
    const QColor colour = QColor::fromRgb(it.key());
    const double ratio = wcagContrast(colour, text.background);
    // Rounding leaves neighbours of the background one step off: not ink.
    if (ratio < 1.1) continue;
    text.drawn += it.value();
    if (ratio >= wanted) text.strong += it.value();
    if (ratio > text.ratio) {
      text.ratio = ratio;
      text.ink = colour;
    }
  }
  return text;
}

std::ostream& operator<<(std::ostream& os, const PaintedText& text) {
  return os << text.ink.name().toStdString() << " on " << text.background.name().toStdString() << " " << text.ratio
            << ":1, " << text.strong << " of " << text.drawn << " pixels reach it";
}
