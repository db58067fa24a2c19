#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

class QPainter;
class QRectF;
class QTransform;

namespace chart {

class AxisScale;
struct CartesianChart;
class CartesianScene;
class Frame;
class IndicatorLayer;
struct SeriesGeom;
struct Theme;
class TrendlineLayer;

// The paint stage of a cartesian scene: background, grid, plot bands, series, indicators,
// trendlines, axes, data labels, annotations, legend and title, drawn from the computed geometry
// at a time `now` (series and axes part way through their animations).
class CartesianPainter {
 public:
  explicit CartesianPainter(const CartesianScene& scene);

  void paint(QPainter& p, qint64 now) const;

 private:
  QTransform shownAxes(qint64 now, std::optional<AxisScale>& xShown, std::optional<AxisScale>& yShown) const;
  void paintSeriesLayer(QPainter& p, qint64 now, const QTransform& toShown, bool transformed,
                        std::vector<const SeriesGeom*>& labelled, std::vector<SeriesGeom>& moving) const;
  void paintAnnotations(QPainter& p) const;

  const CartesianScene& scene_;
  const CartesianChart& chart_;
  const Theme& theme_;
  const QRectF& bounds_;
  const bool& transposed_;
  const Frame& frame_;
  const QRectF& plot_;
  const AxisScale& xs_;
  const AxisScale& ys_;
  const std::vector<AxisScale>& extraScales_;
  const std::vector<double>& extraOffsets_;
  const std::vector<SeriesGeom>& series_;
  const IndicatorLayer& indicators_;
  const TrendlineLayer& trendlines_;
};

}  // namespace chart
