#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

namespace chart {

// An x value: a number, a category text or a date. Empty when a mapper gave nothing.
using XValue = std::variant<std::monostate, double, QString, QDateTime>;

// Text settings; unset members take the default of the place the text is drawn.
struct TextStyle {
  std::optional<QColor> color;
  std::optional<double> fontSize;  // logical pixels
  std::optional<QFont::Weight> fontWeight;
  std::optional<QString> fontFamily;
  bool italic = false;
};

enum class SeriesType {
  Column,
  Bar,
  StackedColumn,
  StackedBar,
  Line,
  Spline,
  Area,
  SplineArea,
  Scatter,
  Pie,
  Doughnut,
  RangeColumn,
  RangeArea,
  Bubble,
  Candle,
  Hilo,
  HiloOpenClose,
  Histogram,
  BoxAndWhisker,
  ErrorBar,
  RadialBar,
  Funnel,
  Pyramid,
  StepLine,
  StepArea,
  SplineRangeArea,
  StackedLine,
  StackedArea,
  StackedArea100,
  StackedBar100,
  StackedColumn100,
  StackedLine100,
  Waterfall
};

// Marker shapes; also the legend icon shapes besides the series' own icon.
enum class Shape { Circle, Rectangle, Triangle, InvertedTriangle, Diamond, Pentagon, HorizontalLine, VerticalLine };

enum class EmptyPointMode { Gap, Zero, Drop };
enum class LabelPosition { Inside, Outside };
enum class LabelAlignment { Auto, Outer, Top, Middle, Bottom };
enum class IntersectAction { Shift, Hide, None };
enum class ActivationMode { SingleTap, DoubleTap, LongPress, None };

struct PointRef {
  int series = -1;
  int point = -1;
  friend bool operator==(const PointRef&, const PointRef&) = default;
};

// Passed to point tap, double-tap and long-press handlers.
struct PointEvent {
  int seriesIndex = -1;
  int pointIndex = -1;
  QPointF position;
  int dataIndex = -1;  // the point's index in the series' list; differs from pointIndex once sorted
};
using PointHandler = std::function<void(const PointEvent&)>;

// Colours the library draws with where a description sets none.
struct Theme {
  QColor background;
  QColor text;
  QColor axisLine;
  QColor gridLine;
  QColor tooltipFill;
  QColor tooltipText;
  QColor disabled;  // hidden legend items
  static Theme light();
  static Theme dark();
  // Light or dark by the lightness of the background the chart sits on.
  static Theme forBackground(const QColor& background);
};

// The library's ten-colour palette, used for series (cartesian) or points (circular) without a colour.
QList<QColor> defaultPalette();

}  // namespace chart
