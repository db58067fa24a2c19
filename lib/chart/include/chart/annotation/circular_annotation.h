#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <chart/core/types.h>
#include <functional>

class QPainter;

namespace chart {

// Something a client paints over a circular chart: its box is centred at an angle (degrees
// clockwise from the top) and a radius ("0%" of the series' radius: the centre). The box is
// `width` and `height` of the hole (a pie's whole circle) as "55%", or logical pixels; "0%" takes
// the content's own size.
struct CircularChartAnnotation {
  double angle = 0;
  QString radius = QStringLiteral("0%");
  QString width = QStringLiteral("0%");
  QString height = QStringLiteral("0%");
  QSizeF contentSize;
  // Starts with the pen in the theme's text colour, so that text drawn without a colour of its
  // own reads in either theme.
  std::function<void(QPainter&, const QRectF&)> paint;
};

// Ready-made contents: a text, an image at a size (tinted with a colour where given), and a
// circle filling its box, raised by a soft shadow of `elevation` pixels.
CircularChartAnnotation textAnnotation(const QString& text, const TextStyle& style);
CircularChartAnnotation imageAnnotation(const QImage& image, QSizeF size, std::optional<QColor> tint = std::nullopt);
CircularChartAnnotation raisedCircleAnnotation(const QColor& color, double elevation);

}  // namespace chart
