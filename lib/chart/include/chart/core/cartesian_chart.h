#pragma once

#include <QLocale>
#include <QMarginsF>
#include <chart/annotation/annotation.h>
#include <chart/axis/axis.h>
#include <chart/core/chart_title.h>
#include <chart/indicator/technical_indicator.h>
#include <chart/interaction/crosshair_behavior.h>
#include <chart/interaction/chart_events.h>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/interaction/trackball_behavior.h>
#include <chart/interaction/zoom_pan_behavior.h>
#include <chart/legend/legend.h>
#include <chart/series/series.h>
#include <vector>

class QWidget;

namespace chart {

struct CartesianChart {
  QString key;  // a new key drops the runtime state of the previous chart
  ChartTitle title;
  std::optional<QColor> backgroundColor;  // transparent when unset
  std::optional<QColor> plotAreaBackgroundColor;
  double plotAreaBorderWidth = 0.7;
  std::optional<QColor> plotAreaBorderColor;
  QMarginsF margin{10, 10, 10, 10};
  Axis primaryXAxis{AxisKind::Numeric};
  Axis primaryYAxis{AxisKind::Numeric};
  std::vector<CartesianSeries> series;
  Legend legend;
  std::optional<TooltipBehavior> tooltip;
  bool isTransposed = false;  // also implied when the first series is a bar series
  // Rect series share their slot side by side; off: each is centred on it, later ones in front.
  bool enableSideBySideSeriesPlacement = true;
  std::optional<TrackballBehavior> trackball;
  std::vector<CartesianChartAnnotation> annotations;
  QList<QColor> palette = defaultPalette();
  std::optional<QLocale> locale;  // default: QLocale()
  // Right to left mirrors the title's alignment and the legend; default: the locale's direction.
  std::optional<Qt::LayoutDirection> direction;
  std::optional<Theme> theme;  // default: by the background the chart sits on
  std::function<void(TooltipArgs&)> onTooltipRender;
  std::function<void(DataLabelArgs&)> onDataLabelRender;
  std::function<void(TrackballArgs&)> onTrackballPositionChanging;
  // A press on the chart, before it counts as a tap (position in the view).
  std::function<void(QPointF)> onChartTouchInteractionDown;
  // Extra axes, found by name by series that bind to them; a vertical one of a horizontal chart
  // stands beside the plot (opposed: on the right).
  std::vector<Axis> axes;
  // A changed axis range moves there over this time rather than jumping.
  bool enableAxisAnimation = false;
  int axisAnimationDuration = 1000;
  // Called before each marker is drawn; may change its colours, shape and size.
  std::function<void(MarkerRenderArgs&)> onMarkerRender;
  // Technical indicators drawn over the plot, each from a financial series of this chart.
  std::vector<TechnicalIndicator> indicators;
  std::optional<CrosshairBehavior> crosshair;
  // Selection of points of series that have a selection behaviour; the view keeps it across builds.
  SelectionType selectionType = SelectionType::Point;
  bool enableMultiSelection = false;
  ActivationMode selectionGesture = ActivationMode::SingleTap;
  std::function<void(const SelectionArgs&)> onSelectionChanged;
  // A tap on a shown data label or axis label; it stands for the tap on any point beneath.
  std::function<void(const DataLabelTapArgs&)> onDataLabelTapped;
  std::function<void(const AxisLabelTapArgs&)> onAxisLabelTapped;
  // Called for each legend item before the legend is laid out.
  std::function<void(LegendRenderArgs&)> onLegendItemRender;
  std::optional<ZoomPanBehavior> zoomPanBehavior;
  // A drag and a release of a press on the chart (positions in the view).
  std::function<void(QPointF)> onChartTouchInteractionMove;
  std::function<void(QPointF)> onChartTouchInteractionUp;
  // An axis' whole or shown range changed; the handler may replace the shown range.
  std::function<void(ActualRangeChangedArgs&)> onActualRangeChanged;
  // A drag over the plot area that panned nothing.
  std::function<void(ChartSwipeDirection)> onPlotAreaSwipe;
  // Called on a swipe while the x axis shows its start or end: a widget the view shows over the
  // plot area (the client may delete it), or none.
  std::function<QWidget*(ChartSwipeDirection)> loadMoreIndicatorBuilder;
};

}  // namespace chart
