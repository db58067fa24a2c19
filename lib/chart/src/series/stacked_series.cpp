/*
 * Works out where stacked points stand on the value axis and turns the results into fill outlines.
 * The first step sorts visible stacked series into groups and writes each point's base and top;
 * the second reads those bases back, maps them to pixels and joins them to the top line. Stacking
 * must therefore come before the fills are closed.
 */
#include <QHash>
#include <algorithm>

#include "series/series_geometry.h"

namespace chart {

void stackPoints(std::vector<SeriesGeom>& series) {
  struct Stack {
    double positive = 0, negative = 0, sum = 0;
  };
  // The visible stacked series by group; 100 % groups stand apart from plain ones of the same name.
  QHash<QString, std::vector<SeriesGeom*>> groups;
  for (SeriesGeom& g : series) {
    // Series with a stackFeed index are left out here, so their points keep the base and top they
    // have.
    if (!g.visible || !isStackedType(g.series->type) || g.stackFeed >= 0) continue;
    const QString group =
        (isStacked100Type(g.series->type) ? QStringLiteral("100:") : QStringLiteral(":")) + g.series->groupName;
    groups[group].push_back(&g);
  }
  for (const std::vector<SeriesGeom*>& members : std::as_const(groups)) {
    // Series over the same x, point by point, stack by index; any other by x.
    const std::vector<PointGeom>& first = members.front()->points;
    const bool byIndex = std::all_of(members.begin(), members.end(), [&](const SeriesGeom* g) {
      if (g->points.size() != first.size()) return false;
      for (std::size_t i = 0; i < first.size(); ++i)
        if (g->points[i].x != first[i].x) return false;
      return true;
    });
    std::vector<Stack> byPoint(byIndex ? first.size() : 0);
    QHash<double, Stack> byX;
    // A reference into byX holds only until the next insertion, so it is fetched anew for each
    // point.
    const auto stackOf = [&](std::size_t i, double x) -> Stack& { return byIndex ? byPoint[i] : byX[x]; };
    for (const SeriesGeom* g : members) {
      if (!isStacked100Type(g->series->type)) continue;
      for (std::size_t i = 0; i < g->points.size(); ++i)
        if (g->points[i].y) stackOf(i, g->points[i].x).sum += std::abs(*g->points[i].y);
    }
    for (SeriesGeom* g : members) {
      const bool share = isStacked100Type(g->series->type);
      for (std::size_t i = 0; i < g->points.size(); ++i) {
        PointGeom& pt = g->points[i];
        if (!pt.y) continue;
        Stack& st = stackOf(i, pt.x);
        // Shares divide by the sum of absolute values: 30 and -10 give 40, so the bars run 0 to 75
        // and 0 to -25. An all-zero stack yields 0 instead of dividing by zero.
        const double value = share ? (st.sum > 0 ? *pt.y / st.sum * 100 : 0) : *pt.y;
        // Positive and negative values pile up separately from zero: 3, -2, 5 become 0 to 3, 0 to
        // -2 and 3 to 8.
        double& at = *pt.y >= 0 ? st.positive : st.negative;
        pt.base = at;
        pt.top = at + value;
        at = pt.top;
      }
    }
  }
}

void closeStackedFills(SeriesGeom& g, const PixelMap& map) {
  LineReduction base(!map.transposed);
  for (const PointGeom& pt : g.points) {
    if (pt.y) base.add(map(pt.x, pt.base));
    else if (!pt.dropped) base.gap();
  }
  base.finish();
  closeStackedFills(g, base, map.transposed);
}

void closeStackedFills(SeriesGeom& g, const LineReduction& base, bool transposed) {
  g.fills.clear();
  const std::vector<QPolygonF>& tops = g.line.runs();
  // Runs pair up by index, so top and base must break at the same points.
  for (std::size_t r = 0; r < tops.size() && r < base.runs().size(); ++r) {
    const QPolygonF& bottom = base.runs()[r];
    if (isDenseRun(tops[r], !transposed)) {
      g.fills.push_back(bandEnvelope(tops[r], bottom, std::nullopt, !transposed));
      continue;
    }
    QPolygonF fill = tops[r];
    // The base is appended backwards so that the outline returns along it instead of crossing
    // itself.
    for (auto it = bottom.crbegin(); it != bottom.crend(); ++it) fill << *it;
    g.fills.push_back(std::move(fill));
  }
}

}  // namespace chart
