#include <QHash>

#include "series/series_geometry.h"

namespace chart {

void stackPoints(std::vector<SeriesGeom>& series) {
  struct Stack {
    double positive = 0, negative = 0, sum = 0;
  };
  // Per group: the stacks by x. 100 % groups stand apart from plain ones of the same name.
  QHash<QString, QHash<double, Stack>> groups;
  const auto groupOf = [](const SeriesGeom& g) {
    return (isStacked100Type(g.series->type) ? QStringLiteral("100:") : QStringLiteral(":")) + g.series->groupName;
  };
  for (const SeriesGeom& g : series) {
    if (!g.visible || !isStacked100Type(g.series->type)) continue;
    QHash<double, Stack>& stacks = groups[groupOf(g)];
    for (const PointGeom& pt : g.points)
      if (pt.y) stacks[pt.x].sum += std::abs(*pt.y);
  }
  for (SeriesGeom& g : series) {
    if (!g.visible || !isStackedType(g.series->type)) continue;
    const bool share = isStacked100Type(g.series->type);
    QHash<double, Stack>& stacks = groups[groupOf(g)];
    for (PointGeom& pt : g.points) {
      if (!pt.y) continue;
      Stack& st = stacks[pt.x];
      const double value = share ? (st.sum > 0 ? *pt.y / st.sum * 100 : 0) : *pt.y;
      double& at = *pt.y >= 0 ? st.positive : st.negative;
      pt.base = at;
      pt.top = at + value;
      at = pt.top;
    }
  }
}

void closeStackedFills(SeriesGeom& g, const PixelMap& map) {
  g.fills.clear();
  LineReduction base(!map.transposed);
  for (const PointGeom& pt : g.points) {
    if (pt.y) base.add(map(pt.x, pt.base));
    else if (!pt.dropped) base.gap();
  }
  base.finish();
  const std::vector<QPolygonF>& tops = g.line.runs();
  for (std::size_t r = 0; r < tops.size() && r < base.runs().size(); ++r) {
    QPolygonF fill = tops[r];
    const QPolygonF& bottom = base.runs()[r];
    for (auto it = bottom.crbegin(); it != bottom.crend(); ++it) fill << *it;
    g.fills.push_back(std::move(fill));
  }
}

}  // namespace chart
