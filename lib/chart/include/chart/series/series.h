#pragma once

#include <QBrush>
#include <QGradient>
#include <chart/core/painted_content.h>
#include <chart/core/point_data.h>
#include <chart/interaction/selection_behavior.h>
#include <chart/trendline/trendline.h>

namespace chart {

struct MarkerSettings {
  bool visible = false;
  Shape shape = Shape::Circle;
  double width = 8;
  double height = 8;
  double borderWidth = 2;
  std::optional<QColor> color;        // fill; default the chart's background
  std::optional<QColor> borderColor;  // default the series colour
};

enum class ConnectorType { Line, Curve };

struct ConnectorLineSettings {
  double width = 1;
  QString length;  // "20%" of the radius or logical pixels; empty: 10% of the radius
  ConnectorType type = ConnectorType::Line;
  std::optional<QColor> color;  // default the point colour
};

// Where a data label stands across its point: before, centred on or after it.
enum class ChartAlignment { Near, Center, Far };
enum class SortingOrder { None, Ascending, Descending };

// What a data-label builder is told about its point.
struct DataLabelBuildArgs {
  int seriesIndex = -1;
  int pointIndex = -1;
  QPointF position;  // the point's pixel
  double y = 0;
};

struct DataLabelSettings {
  bool visible = false;
  LabelPosition position = LabelPosition::Inside;   // circular series: on the slice or outside it
  LabelAlignment alignment = LabelAlignment::Auto;  // cartesian series: along the segment
  TextStyle textStyle;
  std::optional<QColor> color;  // label background; none by default
  bool useSeriesColor = false;
  double margin = 5;
  IntersectAction intersectAction = IntersectAction::Shift;
  ConnectorLineSettings connector;
  bool showZeroValue = true;
  QPointF offset;  // logical pixels added to where the chart places the label
  ChartAlignment pointAlignment = ChartAlignment::Center;
  // Painted content in place of the text, centred where the text would be.
  std::function<PaintedContent(const DataLabelBuildArgs&)> builder;
};

// Settings shared by every series family.
struct SeriesBase {
  QString name;
  QString key;  // matches runtime state (animation, visibility) across descriptions; else the position
  PointData data;
  std::optional<QColor> color;
  double opacity = 1;
  QColor borderColor = Qt::transparent;
  double borderWidth = 2;
  bool visible = true;
  bool visibleInLegend = true;
  std::optional<Shape> legendIcon;  // unset: the series-type icon
  bool enableTooltip = true;
  MarkerSettings marker;
  DataLabelSettings dataLabel;
  int animationDuration = 1500;  // first show, ms; 0 for none
  int animationDelay = 0;
  EmptyPointMode emptyPointMode = EmptyPointMode::Gap;
  PointHandler onPointTap;
  PointHandler onPointDoubleTap;  // while set, a single tap waits out the double-tap window
  PointHandler onPointLongPress;
  std::optional<SelectionBehavior> selectionBehavior;  // circular, funnel and pyramid series
  // The style of points drawn in place of a missing value (modes other than a gap).
  QColor emptyPointColor = QColor(0x9E, 0x9E, 0x9E);
  QColor emptyPointBorderColor = Qt::transparent;
  double emptyPointBorderWidth = 2;
  // Points drawn in the order of a mapped key (PointData::sortKey); None keeps the data order.
  SortingOrder sortingOrder = SortingOrder::None;

  template <class List>
  DataBinding<std::decay_t<List>> bind(const List& list) {
    return bindData(data, list);
  }
  template <class List>
  DataBinding<List> bind(std::shared_ptr<const List> list) {
    return bindData(data, std::move(list));
  }
};

// Corner radii of a column, bar or track, in logical pixels.
struct CornerRadius {
  double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
  static CornerRadius all(double r) { return {r, r, r, r}; }
  bool any() const { return topLeft > 0 || topRight > 0 || bottomLeft > 0 || bottomRight > 0; }
};

// Where an area's border is drawn: along its top edge, or along its high and low edges (ranges)
// without the two ends, or all round.
enum class BorderDrawMode { Top, ExcludeSides, All };
enum class BoxPlotMode { Normal, Exclusive, Inclusive };
enum class ErrorBarType { Fixed, Percentage, StandardError, StandardDeviation, Custom };
enum class ErrorBarDirection { Plus, Minus, Both };
enum class ErrorBarMode { Vertical, Horizontal, Both };

class SeriesRenderer;
class LineSeriesRenderer;
class ChartSeriesController;

struct CartesianSeries : SeriesBase {
  SeriesType type = SeriesType::Line;
  double width = 0.7;      // column, bar, range column, financial: share of the category slot
  double spacing = 0;      // column and bar: share of the series' own slot left empty
  double lineWidth = 2;    // line and spline
  QList<qreal> dashArray;  // line and spline: dash and gap lengths in logical pixels
  QString groupName;       // stacked series of one group share a stack

  // Column, bar and range column.
  CornerRadius borderRadius;
  bool isTrackVisible = false;
  QColor trackColor = QColor(0xD3, 0xD3, 0xD3);
  QColor trackBorderColor = Qt::transparent;
  double trackBorderWidth = 1;
  double trackPadding = 0;
  // Makes the segments that draw each point; unset: the library's own.
  std::function<std::shared_ptr<SeriesRenderer>()> onCreateRenderer;
  // Line and spline: makes the segments that draw the line; unset: the library's own drawing.
  std::function<std::shared_ptr<LineSeriesRenderer>()> onCreateLineRenderer;
  // Called once the chart has made the series (again after it left the chart and came back),
  // with the controller clients keep to report data changes.
  std::function<void(ChartSeriesController)> onRendererCreated;
  // A brush for the rectangle the series fills (the plot area); overrides colour and gradient.
  // Lines stroke with it, so each part of a line takes the colour of the band it crosses.
  std::function<QBrush(const QRectF&)> onCreateShader;
  // A gradient over each mark's bounding box (its stops; coordinates 0..1 of the box).
  std::optional<QGradient> gradient;

  BorderDrawMode borderDrawMode = BorderDrawMode::Top;  // area and range area
  // A gradient for the border (areas: over the area's bounding box), in place of its colour.
  std::optional<QGradient> borderGradient;
  // Named axes of the chart's axis list the series is drawn against; empty: the primary axes.
  QString xAxisName;
  QString yAxisName;

  // Bubble radius in logical pixels, the smallest and largest size of the chart at the ends.
  double minimumRadius = 3;
  double maximumRadius = 10;

  // Financial kinds.
  QColor bullColor = QColor(0x00, 0x80, 0x00);
  QColor bearColor = Qt::red;
  bool enableSolidCandles = false;
  bool showIndicationForSameValues = false;

  // Histogram: bins of this width from the smallest value; unset: by the axis interval.
  std::optional<double> binInterval;
  bool showNormalDistributionCurve = false;
  QColor curveColor = Qt::blue;
  double curveWidth = 2;
  QList<qreal> curveDashArray;

  // Box and whisker.
  BoxPlotMode boxPlotMode = BoxPlotMode::Normal;
  bool showMean = true;

  // Error bar.
  ErrorBarType errorBarType = ErrorBarType::Fixed;
  ErrorBarDirection direction = ErrorBarDirection::Both;
  ErrorBarMode errorBarMode = ErrorBarMode::Vertical;
  double verticalErrorValue = 1;
  double horizontalErrorValue = 1;
  double verticalPositiveErrorValue = 1;
  double verticalNegativeErrorValue = 1;
  double horizontalPositiveErrorValue = 1;
  double horizontalNegativeErrorValue = 1;
  double capLength = 10;

  // Waterfall: falls, and the intermediate and total sums (sums from zero to the running total);
  // rises take the series colour. Connector lines join each bar's level to the next bar.
  std::optional<QColor> negativePointsColor;
  std::optional<QColor> intermediateSumColor;
  std::optional<QColor> totalSumColor;
  double connectorLineWidth = 1;
  std::optional<QColor> connectorLineColor;  // default grey
  QList<qreal> connectorLineDashArray;

  // Lines fitted to the series' points.
  std::vector<Trendline> trendlines;

  CartesianSeries() = default;
  explicit CartesianSeries(SeriesType t) : type(t) {}
};

}  // namespace chart
