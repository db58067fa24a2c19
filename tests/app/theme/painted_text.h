#pragma once

#include <ostream>

#include <QColor>
#include <QImage>
#include <QRect>

// How a text painted in an area of a picture reads. The background is the area's commonest
// colour, the ink the pixel of the highest contrast against it. Small text must reach 4.5:1, and
// in a stroke: a hair-thin face reaches its colour in a few pixels at most (one in a hundred),
// its antialiased edges stay near the background, while a regular face's cores reach it in one
// pixel of ten or more even where its colours only just pass.
struct PaintedText {
  QColor background, ink;
  double ratio = 1;  // WCAG contrast of ink and background
  int drawn = 0;     // pixels that differ from the background
  int strong = 0;    // pixels that reach the wanted ratio against it

  bool readable() const { return drawn > 0 && strong * 10 >= drawn; }
};

// WCAG contrast ratio of two opaque colours, 1 to 21.
double wcagContrast(const QColor& a, const QColor& b);
// The text in `area` of `image`, judged against `wanted`: 4.5 for text, 3 for large text
// (18.66 px bold or 24 px).
PaintedText paintedText(const QImage& image, const QRect& area, double wanted = 4.5);

std::ostream& operator<<(std::ostream& os, const PaintedText& text);
