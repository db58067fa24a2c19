#include "series/series_geometry.h"

namespace chart {

// Candle: a body from open to close and a wick from low to high. Hilo: the wick alone.
// Hilo-open-close: the wick with the open tick to the left and the close tick to the right.
MarkShape financialShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map,
                         std::optional<double> previousClose) {
  const CartesianSeries& s = *g.series;
  const auto [left, right] = slotSpan(pt.x, g.place, s);
  const double centre = (left + right) / 2;
  MarkShape shape;
  MarkGeom& m = shape.mark;
  shape.pos = map(centre, pt.high);
  m.a = QLineF(shape.pos, map(centre, pt.low));
  if (s.type == SeriesType::Candle) {
    const stats::CandleLook look = stats::candle(pt.open, pt.close, previousClose, s.enableSolidCandles);
    m.color = pt.color ? *pt.color : look.bull ? s.bullColor : s.bearColor;
    m.filled = look.filled;
    const QPointF a = map(left, pt.open), b = map(right, pt.close);
    shape.body =
        QRectF(QPointF(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPointF(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
  } else if (s.type == SeriesType::HiloOpenClose) {
    m.color = pt.color ? *pt.color : pt.close > pt.open ? s.bullColor : s.bearColor;
    m.b = QLineF(map(left, pt.open), map(centre, pt.open));
    m.c = QLineF(map(centre, pt.close), map(right, pt.close));
  } else {
    m.color = pt.color ? *pt.color : g.color;
  }
  return shape;
}

void buildFinancialGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot) {
  g.place = slot;
  g.rects.assign(g.points.size(), QRectF());
  g.marks.assign(g.points.size(), MarkGeom());
  std::optional<double> previousClose;
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    MarkShape shape = financialShape(g, pt, map, previousClose);
    g.rects[i] = shape.body;
    g.marks[i] = std::move(shape.mark);
    pt.pos = shape.pos;
    previousClose = pt.close;
  }
}

void paintFinancial(QPainter& p, const SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  p.setOpacity(p.opacity() * s.opacity);  // the caller restores the painter after each series
  for (size_t i = 0; i < g.points.size(); ++i) {
    const PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    const MarkGeom& m = g.marks[i];
    const QPen pen(m.color, qMax(1.0, s.borderWidth > 0 && s.type != SeriesType::Candle ? s.borderWidth : 1.0),
                   Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF& body = g.rects[i];
    if (s.type == SeriesType::Candle) {
      // The wick stops at the body; an empty body shows the wick's two parts only.
      p.drawLine(QLineF(m.a.p1(), QPointF(m.a.x1(), body.top())));
      p.drawLine(QLineF(QPointF(m.a.x1(), body.bottom()), m.a.p2()));
      p.setBrush(m.filled ? QBrush(m.color) : QBrush(Qt::NoBrush));
      if (body.height() < 1 && s.showIndicationForSameValues) {
        p.setPen(QPen(m.color, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QLineF(body.left(), body.center().y(), body.right(), body.center().y()));
      } else {
        p.drawRect(body);
      }
    } else {
      p.drawLine(m.a);
      if (s.type == SeriesType::HiloOpenClose) {
        p.drawLine(m.b);
        p.drawLine(m.c);
      }
    }
    // Equal values still leave a mark: a short level line.
    if (s.showIndicationForSameValues && m.a.length() < 1) {
      const double half = qMax(3.0, body.width() / 2);
      const QPointF c = m.a.p1();
      p.setPen(QPen(m.color, 2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QLineF(c.x() - half, c.y(), c.x() + half, c.y()));
    }
  }
}

}  // namespace chart
