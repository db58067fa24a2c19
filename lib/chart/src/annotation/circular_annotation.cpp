#include <QPainter>
#include <QRadialGradient>
#include <chart/annotation/circular_annotation.h>

#include "core/draw.h"

namespace chart {

CircularChartAnnotation textAnnotation(const QString& text, const TextStyle& style) {
  CircularChartAnnotation a;
  const QFont font = draw::font(style, 12);
  a.contentSize = draw::textSize(font, text);
  const std::optional<QColor> color = style.color;
  a.paint = [text, font, color](QPainter& p, const QRectF& r) {
    draw::text(p, font, color.value_or(p.pen().color()), r.center(), text);
  };
  return a;
}

CircularChartAnnotation imageAnnotation(const QImage& image, QSizeF size, std::optional<QColor> tint) {
  CircularChartAnnotation a;
  a.contentSize = size;
  QImage shown = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (tint && !shown.isNull()) {
    // Keeps the image's alpha, takes the colour.
    QPainter p(&shown);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shown.rect(), *tint);
  }
  a.paint = [shown, size](QPainter& p, const QRectF& r) {
    if (shown.isNull()) return;
    const double scale = qMin(1.0, qMin(r.width() / size.width(), r.height() / size.height()));
    const QSizeF s = size * scale;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), shown);
    p.restore();
  };
  return a;
}

CircularChartAnnotation raisedCircleAnnotation(const QColor& color, double elevation) {
  CircularChartAnnotation a;
  a.paint = [color, elevation](QPainter& p, const QRectF& r) {
    const double d = qMin(r.width(), r.height());
    const QRectF circle(r.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    p.save();
    p.setPen(Qt::NoPen);
    // The shadow: a dark ring fading out over `elevation` pixels, a little below the circle.
    const QPointF c = circle.center() + QPointF(0, elevation / 3);
    const double outer = d / 2 + elevation;
    QRadialGradient shadow(c, outer);
    const double edge = d / 2 / outer;
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(edge, QColor(0, 0, 0, 50));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shadow);
    p.drawEllipse(c, outer, outer);
    p.setBrush(color);
    p.drawEllipse(circle);
    p.restore();
  };
  return a;
}

}  // namespace chart
