#pragma once

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "view/scene.h"

class QLocale;
class QRectF;

namespace chart {

class AxisScale;
struct CartesianChart;
class CartesianScene;
struct SeriesGeom;
class StackFeed;
struct Theme;
class TrendlineLayer;

// The interaction stage's questions to a cartesian scene: which point, data label or axis label
// stands at a position, and the tooltip of a point or trendline.
class CartesianHitTester {
 public:
  explicit CartesianHitTester(const CartesianScene& scene);

  std::optional<PointRef> hitPoint(QPointF position) const;
  std::optional<DataLabelTapArgs> hitDataLabel(QPointF position) const;
  std::optional<AxisLabelTapArgs> hitAxisLabel(QPointF position) const;
  std::optional<TooltipContent> tooltip(PointRef ref, const TooltipBehavior& b) const;
  std::optional<TooltipContent> pointTooltip(PointRef ref, const std::optional<QString>& header,
                                             const std::optional<QString>& format, int decimals) const;
  std::optional<TooltipContent> trendlineTooltip(QPointF position, const TooltipBehavior& b) const;

 private:
  // The point of a series merged while read under `position`, as its kept marks would find it.
  std::optional<int> hitMark(const SeriesGeom& g, QPointF position, double reach) const;
  std::optional<int> nearestPoint(const SeriesGeom& g, QPointF position, double reach) const;

  const CartesianScene& scene_;
  const CartesianChart& chart_;
  const Theme& theme_;
  const QLocale& locale_;
  const bool& transposed_;
  const QRectF& plot_;
  const AxisScale& xs_;
  const AxisScale& ys_;
  const std::vector<AxisScale>& extraScales_;
  const std::vector<SeriesGeom>& series_;
  const std::vector<StackFeed>& stacks_;
  const TrendlineLayer& trendlines_;
};

}  // namespace chart
