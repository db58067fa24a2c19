#pragma once

#include <array>
#include <chart/core/cartesian_chart.h>

#include "axis/axis_scale.h"
#include "indicator/indicator_layer.h"
#include "layout/frame.h"
#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "series/stack_feed.h"
#include "trendline/trendline_layer.h"
#include "view/scene.h"

namespace chart {

// A cartesian chart laid out for one size. It runs the stages in order (reading the series, laying
// out the axes, building the series geometry) and hands painting, hit tests and the trackball and
// crosshair to the classes of those stages; they share its state as friends.
class CartesianScene : public Scene {
 public:
  // `runtime` may be null (export): every series as described, fully drawn.
  CartesianScene(const CartesianChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime);

  void paint(QPainter& p, qint64 now) const override;
  std::optional<PointRef> hitPoint(QPointF position) const override;
  std::optional<PointRef> hitLegend(QPointF position) const override {
    return frame_.legend().hit(position, legendScroll);
  }
  std::optional<TooltipContent> tooltip(PointRef ref, const TooltipBehavior& behavior) const override;
  double legendScrollRange() const override { return frame_.legend().scrollRange(); }
  QRectF legendRect() const override { return frame_.legend().rect(); }
  bool animating(qint64 now) const override;
  Tracking trackball(QPointF position, const TrackballBehavior& b) const override;
  std::optional<CrosshairShown> crosshair(QPointF position, const CrosshairBehavior& b) const override;
  void keepMarks(Runtime& runtime, qint64 now) const override;
  void keepExtents(Runtime& runtime) const override;
  Appended append() override;
  std::optional<QPointF> pixelToPoint(int seriesIndex, QPointF position, qint64 now) const override;
  std::optional<DataLabelTapArgs> hitDataLabel(QPointF position) const override;
  std::optional<AxisLabelTapArgs> hitAxisLabel(QPointF position) const override;
  int dataIndex(PointRef ref) const override;

  // The axes' ranges as shown at `now` (moving while an axis animation runs): x from, x to, y from, y to.
  std::array<double, 4> shownRanges(qint64 now) const;
  std::pair<double, double> shownRange(bool xAxis, qint64 now) const override;
  std::optional<TooltipContent> trendlineTooltip(QPointF position, const TooltipBehavior& b) const override;
  std::vector<TrendlineReport> trendlineReports() const override { return trendlines_.reports(); }
  const TrendlineLayer& trendlines() const { return trendlines_; }
  std::optional<zoom::Window> axisWindow(bool xAxis) const override;
  QRectF plotArea() const override { return plot_; }
  bool isTransposed() const override { return transposed_; }
  std::pair<double, double> valuesOf(bool xAxis, double from, double to) const override;
  std::pair<double, double> unitsOf(bool xAxis, double from, double to) const override;
  bool autoScrolled() const override { return autoScrolled_; }
  const QRectF& plotRect() const { return plot_; }
  const AxisScale& xScale() const { return xs_; }
  const AxisScale& yScale() const { return ys_; }

 private:
  // The stages that build and read this scene's state, in pipeline order.
  friend class CartesianSeriesReader;
  friend class CartesianAxisLayout;
  friend class CartesianGeometryBuilder;
  friend class CartesianPainter;
  friend class CartesianHitTester;
  friend class CartesianTracker;

  PointReader readerOf(const CartesianSeries& s) const;
  // The extra axis a series binds to by name; -1: the primary one.
  int extraAxisOf(const CartesianSeries& s) const;
  AxisData& ydOf(const SeriesGeom& g);
  // The value axis an indicator binds to by name; the primary one when none has the name.
  AxisData& indicatorAxisData(const QString& name);
  const AxisScale& indicatorScale(const QString& name) const;
  const AxisScale& ysOf(const SeriesGeom& g) const;
  double axisProgress(qint64 now) const;
  std::vector<PointReader> readersOf(const StackFeed& feed) const;
  // The pixel a point of a series that keeps no points stands at; none for an empty point.
  std::optional<QPointF> pointPx(const SeriesGeom& g, int index, const ReadPoint& rp) const;
  double seriesProgress(const SeriesGeom& g, qint64 now) const;
  double morphProgress(const SeriesGeom& g, qint64 now) const;
  // Marks the view's selected points in the series with a selection behaviour.
  void markSelection(const std::vector<PointRef>& selected);
  // The chart's legend-item render handler applied to the items.
  void renderLegendItems(std::vector<LegendItem>& items) const;
  // For append, where new points moved the axes: lays them out anew and reduces each line
  // again from its blocks, reading only what they cannot stand for. False where a fresh build
  // is due: more than plain lines over sorted x, or a value axis that moved too.
  bool relayOut();

  const CartesianChart& chart_;
  Theme theme_;
  QLocale locale_;
  QRectF bounds_;
  bool transposed_ = false;
  double slot_ = 1;  // rect series on a numeric or date axis: the smallest x step
  Frame frame_;
  QRectF plot_;
  AxisData xd_, yd_;
  AxisScale xs_, ys_;
  mutable QHash<QString, int> categories_;  // x categories by text, as read
  std::vector<SeriesGeom> series_;
  // What reading the lines and areas that keep no points found, by series id.
  std::vector<std::pair<QString, Runtime::DataExtent>> extents_;
  std::vector<StackFeed> stacks_;
  // The chart's extra axes (value direction), their data and their offsets past the primary axis.
  std::vector<AxisData> extraData_;
  std::vector<AxisScale> extraScales_;
  std::vector<double> extraOffsets_;
  // An axis animation: the ranges shown when this description came (x from, x to, y from, y to).
  std::optional<std::array<double, 4>> rangesFrom_;
  qint64 rangesChangedAt_ = 0;
  IndicatorLayer indicators_;
  TrendlineLayer trendlines_;
  // The view's label texts from earlier builds; none for an export.
  std::shared_ptr<TextCache> texts_;
  // Zoomed or panned ranges the view keeps, in the axes' units; the auto-scrolled end.
  std::optional<std::pair<double, double>> xVisible_, yVisible_;
  std::optional<double> autoScrolledTo_;
  bool autoScrolled_ = false;
};

}  // namespace chart
