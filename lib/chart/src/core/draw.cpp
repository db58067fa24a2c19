#include "core/draw.h"

#include <QFontMetricsF>
#include <QtMath>

namespace chart::draw {

QFont font(const TextStyle& style, double defaultSize, QFont::Weight defaultWeight) {
  QFont f;
  if (style.fontFamily) f.setFamily(*style.fontFamily);
  f.setPixelSize(qMax(1, qRound(style.fontSize.value_or(defaultSize))));
  f.setWeight(style.fontWeight.value_or(defaultWeight));
  f.setItalic(style.italic);
  return f;
}

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
  return color;
}

void straightLine(QPainter& p, const QLineF& line, const QColor& color, double width, Qt::PenCapStyle cap) {
  if (width <= 0) return;
  if (line.x1() != line.x2() && line.y1() != line.y2()) {
    p.setPen(QPen(color, width, Qt::SolidLine, cap));
    p.drawLine(line);
    return;
  }
  const double half = width / 2, end = cap == Qt::FlatCap ? 0 : half;
  const QRectF r = QRectF(line.p1(), line.p2()).normalized();
  p.fillRect(line.y1() == line.y2() ? r.adjusted(-end, -half, end, half) : r.adjusted(-half, -end, half, end), color);
}

QSizeF textSize(const QFont& font, const QString& text) { return textSize(QFontMetricsF(font), text); }

QSizeF textSize(const QFontMetricsF& m, const QString& text) {
  if (!text.contains(QLatin1Char('\n'))) return {m.horizontalAdvance(text), m.height()};
  double w = 0;
  const QStringList lines = text.split('\n');
  for (const QString& line : lines) w = qMax(w, m.horizontalAdvance(line));
  return {w, m.height() * lines.size()};
}

void text(QPainter& p, const QFont& font, const QColor& color, const QPointF& centre, const QString& text) {
  const QSizeF s = textSize(font, text);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height()),
             Qt::AlignCenter, text);
}

QPainterPath shapePath(Shape shape, const QRectF& r) {
  QPainterPath path;
  const QPointF c = r.center();
  switch (shape) {
    case Shape::Circle: path.addEllipse(r); break;
    case Shape::Rectangle: path.addRect(r); break;
    case Shape::Triangle: path.addPolygon(QPolygonF{{c.x(), r.top()}, r.bottomRight(), r.bottomLeft(), {c.x(), r.top()}}); break;
    case Shape::InvertedTriangle:
      path.addPolygon(QPolygonF{r.topLeft(), r.topRight(), {c.x(), r.bottom()}, r.topLeft()});
      break;
    case Shape::Diamond:
      path.addPolygon(QPolygonF{{c.x(), r.top()}, {r.right(), c.y()}, {c.x(), r.bottom()}, {r.left(), c.y()}, {c.x(), r.top()}});
      break;
    case Shape::Pentagon: {
      QPolygonF poly;
      for (int i = 0; i <= 5; ++i) {
        const double a = qDegreesToRadians(-90.0 + 72.0 * i);
        poly << QPointF(c.x() + r.width() / 2 * std::cos(a), c.y() + r.height() / 2 * std::sin(a));
      }
      path.addPolygon(poly);
      break;
    }
    case Shape::HorizontalLine: path.moveTo(r.left(), c.y()); path.lineTo(r.right(), c.y()); break;
    case Shape::VerticalLine: path.moveTo(c.x(), r.top()); path.lineTo(c.x(), r.bottom()); break;
  }
  return path;
}

void shape(QPainter& p, Shape s, const QRectF& r, const QColor& fill, const QColor& border, double borderWidth) {
  const bool line = s == Shape::HorizontalLine || s == Shape::VerticalLine;
  p.setBrush(line ? QBrush(Qt::NoBrush) : QBrush(fill));
  if (line)
    p.setPen(QPen(border.alpha() ? border : fill, qMax(1.0, borderWidth)));
  else
    p.setPen(borderWidth > 0 && border.alpha() ? QPen(border, borderWidth) : QPen(Qt::NoPen));
  p.drawPath(shapePath(s, r));
}

double length(const QString& text, double whole, double fallback) {
  const QString t = text.trimmed();
  bool ok = false;
  if (t.endsWith('%')) {
    const double v = t.chopped(1).toDouble(&ok);
    return ok ? whole * v / 100 : fallback;
  }
  const double v = t.toDouble(&ok);
  return ok ? v : fallback;
}

QVector<qreal> dashes(const QList<qreal>& lengths, double penWidth) {
  QVector<qreal> out;
  const double w = penWidth > 0 ? penWidth : 1;
  for (qreal l : lengths) out << qMax<qreal>(0.01, l / w);
  if (out.size() % 2) out << out.back();
  return out;
}

QPointF polar(const QPointF& centre, double radius, double degrees) {
  const double a = qDegreesToRadians(degrees);
  return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

}  // namespace chart::draw
