/*
 * Boils the two edges of a filled band down to one closed outline with at most two points per unit
 * column, so its size follows the band's extent and not its point count.
 */
#include <cmath>
#include <limits>

#include "series/series_geometry.h"

namespace chart {

// Dense means more than two points per unit of extent: a run 100 wide needs over 202 points. Runs
// under 8 points never count.
bool isDenseRun(const QPolygonF& run, bool alongX) {
  if (run.size() < 8) return false;
  const QRectF r = run.boundingRect();
  return run.size() > 2 * ((alongX ? r.width() : r.height()) + 1);
}

QPolygonF bandEnvelope(const QPolygonF& a, const QPolygonF& b, std::optional<double> base, bool alongX) {
  const auto key = [alongX](const QPointF& p) { return alongX ? p.x() : p.y(); };
  const auto value = [alongX](const QPointF& p) { return alongX ? p.y() : p.x(); };
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const QPolygonF* poly : {&a, &b})
    for (const QPointF& p : *poly) low = qMin(low, key(p)), high = qMax(high, key(p));
  // Written as a negation so that two empty polygons, which leave low at +infinity and high at
  // -infinity, return before a column count is worked out from them.
  if (!(low <= high)) return {};
  const double first = std::floor(low);
  const std::size_t columns = std::size_t(std::floor(high) - first) + 1;
  // Top above bottom marks a column without points; `top` must be declared first, as `bottom`
  // starts from its negated value.
  std::vector<double> top(columns, std::numeric_limits<double>::infinity()), bottom(columns, -top.front());
  const auto add = [&](double k, double v) {
    const std::size_t c = std::size_t(std::floor(k) - first);
    top[c] = qMin(top[c], v), bottom[c] = qMax(bottom[c], v);
  };
  for (const QPolygonF* poly : {&a, &b})
    for (const QPointF& p : *poly) add(key(p), value(p));
  const auto at = [alongX](double k, double v) { return alongX ? QPointF(k, v) : QPointF(v, k); };
  QPolygonF out;
  out.reserve(qsizetype(2 * columns));
  for (std::size_t c = 0; c < columns; ++c) {
    if (top[c] > bottom[c]) continue;  // no point in this column
    // With a base the column is stretched to reach it: values 3 to 5 with base 10 give 3 to 10.
    const double t = base ? qMin(top[c], *base) : top[c];
    out << at(first + double(c) + 0.5, t);
  }
  // Backwards along the other edge, so that the outline closes without crossing itself.
  for (std::size_t c = columns; c-- > 0;) {
    if (top[c] > bottom[c]) continue;
    const double v = base ? qMax(bottom[c], *base) : bottom[c];
    out << at(first + double(c) + 0.5, v);
  }
  return out;
}

}  // namespace chart
