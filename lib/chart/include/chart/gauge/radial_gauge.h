/*
 * Describes a radial gauge as plain value types that hold settings and no drawing code. A gauge
 * owns a list of axes, and each axis carries its own scale, ticks, ranges, pointers and
 * annotations by value, so copying a gauge copies the whole tree. Most sizes are a number paired
 * with a unit member, and the two must be changed together. Unset optionals leave the choice to
 * the code that draws the gauge.
 */
#pragma once

#include <QEasingCurve>
#include <QMarginsF>
#include <chart/core/chart_title.h>
#include <vector>

namespace chart {

// Gauge angles in degrees, clockwise from the positive x direction.
enum class SizeUnit { LogicalPixel, Factor };  // Factor: share of the axis radius
enum class CornerStyle { Flat, Round };

struct SweepGradient {
  QList<QColor> colors;
  QList<double> stops;  // 0..1 along the axis sweep
};

// Stays an aggregate with its members in this order, because RadialAxis fills minorTickStyle by
// position. The unit covers only the length: at a radius of 200, 0.1 gives 20 pixels.
struct GaugeTickStyle {
  double length = 0.1;
  double thickness = 1.5;
  SizeUnit lengthUnit = SizeUnit::Factor;
  std::optional<QColor> color;
};

struct GaugeAxisLine {
  double thickness = 0.1;
  SizeUnit thicknessUnit = SizeUnit::Factor;
  std::optional<QColor> color;
  std::optional<SweepGradient> gradient;
  CornerStyle cornerStyle = CornerStyle::Flat;
};

struct GaugeRange {
  double startValue = 0;
  double endValue = 0;
  std::optional<QColor> color;
  std::optional<SweepGradient> gradient;
  // In pixels by default, unlike the axis line's thickness; with Factor, 10 would mean ten times
  // the radius.
  double width = 10;
  SizeUnit sizeUnit = SizeUnit::LogicalPixel;
};

struct KnobStyle {
  double radius = 0.08;
  SizeUnit sizeUnit = SizeUnit::Factor;
  std::optional<QColor> color;
};

// First alternative of GaugePointer, so a default-constructed pointer is a needle.
struct NeedlePointer {
  double value = 0;
  double needleLength = 0.6;
  SizeUnit lengthUnit = SizeUnit::Factor;
  double needleStartWidth = 1;
  double needleEndWidth = 10;
  std::optional<QColor> needleColor;
  KnobStyle knobStyle;
  bool enableAnimation = false;
  int animationDuration = 1000;
  QEasingCurve::Type animationType = QEasingCurve::OutCubic;
};

struct RangePointer {
  double value = 0;
  double width = 10;
  SizeUnit sizeUnit = SizeUnit::LogicalPixel;
  CornerStyle cornerStyle = CornerStyle::Flat;
  std::optional<QColor> color;
  std::optional<SweepGradient> gradient;
  bool enableAnimation = false;
  int animationDuration = 1000;
  QEasingCurve::Type animationType = QEasingCurve::OutCubic;
};

using GaugePointer = std::variant<NeedlePointer, RangePointer>;

struct GaugeAnnotation {
  QString text;
  TextStyle textStyle;
  // A gauge angle, not an axis value: 90 points straight down and 270 straight up.
  double angle = 0;
  double positionFactor = 0.5;  // share of the radius from the centre
};

struct RadialAxis {
  double minimum = 0;
  double maximum = 100;
  // The default sweep runs clockwise through 360: 50 + 360 - 130 = 280 degrees, leaving an 80
  // degree gap centred on the bottom.
  double startAngle = 130;
  double endAngle = 50;
  double radiusFactor = 0.95;
  std::optional<double> interval;  // default: a nice step with a label about every 30 degrees
  QString labelFormat;             // such as "{value}%"
  QString numberFormat;            // such as "#.##"
  TextStyle axisLabelStyle;
  double labelOffset = 15;
  SizeUnit offsetUnit = SizeUnit::LogicalPixel;
  LabelPosition labelsPosition = LabelPosition::Inside;
  LabelPosition ticksPosition = LabelPosition::Inside;
  bool showLabels = true;
  bool showTicks = true;
  bool showAxisLine = true;
  GaugeTickStyle majorTickStyle;
  GaugeTickStyle minorTickStyle{0.04, 1.5, SizeUnit::Factor, {}};
  int minorTicksPerInterval = 4;
  GaugeAxisLine axisLineStyle;
  std::vector<GaugeRange> ranges;
  std::vector<GaugePointer> pointers;
  std::vector<GaugeAnnotation> annotations;
};

struct RadialGauge {
  QString key;
  ChartTitle title;
  std::optional<QColor> backgroundColor;
  QMarginsF margin{10, 10, 10, 10};
  std::vector<RadialAxis> axes;
  bool enableLoadingAnimation = false;
  int animationDuration = 2000;
  std::optional<QLocale> locale;
  std::optional<Theme> theme;
};

}  // namespace chart
