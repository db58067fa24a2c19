#pragma once

#include <QPainter>
#include <chart/core/cartesian_chart.h>
#include <functional>
#include <vector>

#include "indicator/indicator_values.h"
#include "legend/legend_layout.h"
#include "series/line_reduction.h"

namespace chart {

class AxisScale;
class PointReader;
struct AxisData;
struct Runtime;

// A cartesian chart's technical indicators: their values, computed once per description from
// their source series, and their lines in pixels once the axes are laid out.
class IndicatorLayer {
 public:
  using ReaderOf = std::function<PointReader(const CartesianSeries&)>;
  // The value axis an indicator binds to, by name (empty: the primary one).
  using AxisDataOf = std::function<AxisData&(const QString&)>;
  using ScaleOf = std::function<const AxisScale&(const QString&)>;

  // Computes every indicator's values and widens its value axis to them; `runtime` (may be null)
  // holds when each was first shown.
  void read(const CartesianChart& chart, const ReaderOf& readerOf, const AxisDataOf& axisDataOf,
            const Runtime* runtime);
  // Legend entries with a line icon, numbered on from `firstRef`.
  std::vector<LegendItem> legendItems(int firstRef) const;
  void build(const AxisScale& xs, const ScaleOf& scaleOf, bool transposed, const QRectF& plot);
  void paint(QPainter& p, qint64 now) const;
  bool animating(qint64 now) const;

  // The runtime's key of the n-th indicator, for its first-show time.
  static QString runtimeId(int index) { return QStringLiteral("indicator:%1").arg(index); }

 private:
  struct Shown {
    const TechnicalIndicator* indicator = nullptr;
    std::vector<double> x;  // of the source's points, on the x axis
    IndicatorValues values;
    qint64 start = 0;
    bool animate = false;
    // In pixels.
    std::vector<QPolygonF> signal, upper, lower, period, macd;
    std::vector<QPolygonF> band;  // Bollinger: each stretch where both edges are defined
    std::vector<QLineF> levels;   // overbought, oversold and centre lines: first the upper, then the lower
    QRectF zone;
    std::vector<std::pair<QRectF, bool>> bars;  // MACD histogram, and whether above zero
  };
  double progress(const Shown& s, qint64 now) const;

  std::vector<Shown> shown_;
  QRectF plot_;
  bool transposed_ = false;
};

}  // namespace chart
