#pragma once

// A cartesian series' points read as the scene keeps them, in blocks through the mappers: shared by
// the reading, the geometry, the hit tests and the trackball, which read the same points again.
#include <QStringList>
#include <chart/series/series.h>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "series/point_reader.h"
#include "series/series_geometry.h"

namespace chart {

// Points read from a series at a time.
inline constexpr int kReadBlock = 4096;

// A financial or range point's further values; NaN where missing.
struct FurtherValues {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double high = kNone, low = kNone, open = kNone, close = kNone;
};

// A point as kept, from its x and y as read and the further values its kind reads (a box's
// values aside).
inline PointGeom pointOf(const CartesianSeries& s, const ReadPoint& rp, int k, const FurtherValues& v) {
  const PointData& d = s.data;
  const SeriesType t = s.type;
  PointGeom pt;
  pt.x = rp.x;
  if (!rp.empty()) pt.y = rp.y;
  pt.dropped = rp.dropped;
  pt.filled = rp.filled;
  if (d.color) pt.color = d.color(k);
  if (rp.filled) pt.color = s.emptyPointColor;
  if (isRangeType(t) || isFinancialType(t)) {
    const bool withOpen = t != SeriesType::Hilo;
    pt.y.reset();
    if (!std::isnan(v.high) && !std::isnan(v.low) && std::isfinite(rp.x) &&
        (!withOpen || isRangeType(t) || (!std::isnan(v.open) && !std::isnan(v.close)))) {
      pt.high = v.high, pt.low = v.low;
      pt.open = std::isnan(v.open) ? v.low : v.open, pt.close = std::isnan(v.close) ? v.high : v.close;
      pt.y = v.high;
      pt.base = v.low;
      // These kinds read high and low, not y: a y mapper they lack makes no empty point.
      if (rp.filled) pt.filled = false, pt.color = d.color ? d.color(k) : std::nullopt;
    }
  }
  if (t == SeriesType::Bubble) pt.size = d.bubbleSize ? d.bubbleSize(k).value_or(0) : 0;
  pt.top = pt.y.value_or(0);
  return pt;
}

// Values [from, from + count) of one further value: through the block form where the mapper has
// one (large series), else one by one; NaN where missing.
inline void furtherValues(const std::function<std::optional<double>(int)>& one,
                          const std::function<void(int, int, double*)>& block, int from, int count, double* out) {
  if (block) return block(from, count, out);
  for (int k = 0; k < count; ++k) {
    const std::optional<double> v = one ? one(from + k) : std::nullopt;
    out[k] = v ? *v : std::numeric_limits<double>::quiet_NaN();
  }
}

inline void readFurther(const PointData& d, int from, int count, double* high, double* low, double* open,
                        double* close) {
  furtherValues(d.high, d.highNumbers, from, count, high);
  furtherValues(d.low, d.lowNumbers, from, count, low);
  furtherValues(d.open, d.openNumbers, from, count, open);
  furtherValues(d.close, d.closeNumbers, from, count, close);
}

// Points [from, to) of a series in order, read in blocks as pointOf makes them: fn(k, point).
template <class Fn>
void eachPoint(const PointReader& reader, const CartesianSeries& s, int from, int to, QStringList* categories,
               Fn&& fn) {
  constexpr int kBlock = 1024;
  const PointData& d = s.data;
  const bool further = isRangeType(s.type) || isFinancialType(s.type);
  ReadPoint block[kBlock];
  double high[kBlock], low[kBlock], open[kBlock], close[kBlock];
  for (int at = from; at < to; at += kBlock) {
    const int n = qMin(kBlock, to - at);
    reader.readBlock(at, n, block, categories);
    if (further) readFurther(d, at, n, high, low, open, close);
    for (int k = 0; k < n; ++k)
      fn(at + k,
         pointOf(s, block[k], at + k, further ? FurtherValues{high[k], low[k], open[k], close[k]} : FurtherValues{}));
  }
}

// Point k of a series as it would be kept.
inline PointGeom pointAt(const SeriesGeom& g, const PointReader& reader, int k) {
  PointGeom out;
  eachPoint(reader, *g.series, k, k + 1, nullptr, [&](int, const PointGeom& pt) { out = pt; });
  return out;
}

}  // namespace chart
