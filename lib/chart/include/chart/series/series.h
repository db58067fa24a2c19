#pragma once

#include <chart/core/point_data.h>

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

struct ConnectorLineSettings {
  double width = 1;
  std::optional<double> length;  // default 10% of the radius
  std::optional<QColor> color;   // default the point colour
};

struct DataLabelSettings {
  bool visible = false;
  LabelPosition position = LabelPosition::Inside;  // circular series: on the slice or outside it
  LabelAlignment alignment = LabelAlignment::Auto;  // cartesian series: along the segment
  TextStyle textStyle;
  std::optional<QColor> color;  // label background; none by default
  bool useSeriesColor = false;
  double margin = 5;
  IntersectAction intersectAction = IntersectAction::Shift;
  ConnectorLineSettings connector;
  bool showZeroValue = true;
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

  template <class List> DataBinding<std::decay_t<List>> bind(const List& list) { return bindData(data, list); }
  template <class List> DataBinding<List> bind(std::shared_ptr<const List> list) {
    return bindData(data, std::move(list));
  }
};

struct CartesianSeries : SeriesBase {
  SeriesType type = SeriesType::Line;
  double width = 0.7;    // column and bar: share of the category slot
  double spacing = 0;    // column and bar: share of the series' own slot left empty
  double lineWidth = 2;  // line and spline
  QString groupName;     // stacked series of one group share a stack
  CartesianSeries() = default;
  explicit CartesianSeries(SeriesType t) : type(t) {}
};

}  // namespace chart
