#include "series/series_geometry.h"

namespace chart {

// Natural cubic spline: second derivatives zero at both ends, each piece written as a Bezier curve.
// Bezier control points map linearly, so the curve is computed in data space and mapped to pixels.
void appendSpline(QPainterPath& path, const std::vector<QPointF>& d, const PixelMap& map, bool move) {
  const size_t n = d.size();
  if (n == 0) return;
  if (move) path.moveTo(map(d[0].x(), d[0].y()));
  if (n == 1) return;
  std::vector<double> h(n - 1), m(n, 0.0), c(n, 0.0), r(n, 0.0);
  for (size_t i = 0; i + 1 < n; ++i) h[i] = qMax(d[i + 1].x() - d[i].x(), 1e-12);
  // Thomas algorithm over the inner points.
  for (size_t i = 1; i + 1 < n; ++i) {
    const double a = h[i - 1], b = 2 * (h[i - 1] + h[i]), cc = h[i];
    const double rhs = 6 * ((d[i + 1].y() - d[i].y()) / h[i] - (d[i].y() - d[i - 1].y()) / h[i - 1]);
    const double denom = b - a * c[i - 1];
    c[i] = cc / denom;
    r[i] = (rhs - a * r[i - 1]) / denom;
  }
  for (size_t i = n - 2; i >= 1; --i) m[i] = r[i] - c[i] * m[i + 1];
  for (size_t i = 0; i + 1 < n; ++i) {
    const double x0 = d[i].x(), y0 = d[i].y(), x1 = d[i + 1].x(), y1 = d[i + 1].y(), hh = h[i];
    const double slope = (y1 - y0) / hh;
    const double d0 = slope - hh * (2 * m[i] + m[i + 1]) / 6;
    const double d1 = slope + hh * (m[i] + 2 * m[i + 1]) / 6;
    path.cubicTo(map(x0 + hh / 3, y0 + d0 * hh / 3), map(x1 - hh / 3, y1 - d1 * hh / 3), map(x1, y1));
  }
}

}  // namespace chart
