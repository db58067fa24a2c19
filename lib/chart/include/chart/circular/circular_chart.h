#pragma once

#include <QBrush>
#include <QLocale>
#include <QMarginsF>
#include <chart/annotation/circular_annotation.h>
#include <chart/core/chart_title.h>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/legend/legend.h>
#include <chart/series/series.h>
#include <vector>

namespace chart {

enum class CircularCornerStyle { BothFlat, BothCurve, StartCurve, EndCurve };
// Gradient: one sweep through the slices' colours, each colour at its slice's middle.
enum class PointRenderMode { Segment, Gradient };
enum class ShaderRenderType { Series, DataLabel, Legend };

// Passed to a chart's shader callback: the series' circle, its hole (doughnut, radial bar) and
// what is being filled.
struct ChartShaderDetails {
  QRectF outerRect;
  QRectF innerRect;
  ShaderRenderType renderType = ShaderRenderType::Series;
};

// Angles in degrees, clockwise, 0 at the top.
struct CircularSeries : SeriesBase {
  SeriesType type = SeriesType::Pie;  // Pie, Doughnut or RadialBar
  double startAngle = 0;
  double endAngle = 360;
  QString radius = "80%";       // of half the smaller side of the plot area, or logical pixels
  QString innerRadius = "50%";  // doughnut and radial bar: of the radius
  bool explode = false;
  int explodeIndex = -1;
  bool explodeAll = false;
  QString explodeOffset = "10%";
  CircularSeries() { borderColor = Qt::transparent; }
  explicit CircularSeries(SeriesType t) : CircularSeries() { type = t; }

  ActivationMode explodeGesture = ActivationMode::SingleTap;  // a tap pulls a slice out, again back in
  CircularCornerStyle cornerStyle = CircularCornerStyle::BothFlat;
  PointRenderMode pointRenderMode = PointRenderMode::Segment;
  // Points whose value is at most this are drawn as one slice, labelled `groupLabel`.
  std::optional<double> groupTo;
  QString groupLabel = QStringLiteral("Others");
  // Radial bar: the value of a full turn (default the largest value), the gap between rings
  // ("1%" of the radius, or logical pixels) and the track behind each ring.
  std::optional<double> maximumValue;
  QString gap = QStringLiteral("1%");
  QColor trackColor = QColor(0xEA, 0xEC, 0xEF);
  double trackOpacity = 1;
  QColor trackBorderColor = Qt::transparent;
  double trackBorderWidth = 0;
  bool useSeriesColor = false;  // track in the point's colour
};

struct CircularChart {
  QString key;
  ChartTitle title;
  std::optional<QColor> backgroundColor;
  QMarginsF margin{10, 10, 10, 10};
  QString centerX = "50%";
  QString centerY = "50%";
  std::vector<CircularSeries> series;  // the first series is drawn
  Legend legend;                       // one item per point; a tap hides or shows the point
  std::optional<TooltipBehavior> tooltip;
  QList<QColor> palette = defaultPalette();  // by point
  std::optional<QLocale> locale;
  std::optional<Theme> theme;
  std::function<void(TooltipArgs&)> onTooltipRender;
  std::function<void(DataLabelArgs&)> onDataLabelRender;
  std::vector<CircularChartAnnotation> annotations;
  // A brush for the series' segments in place of their colours.
  std::function<QBrush(const ChartShaderDetails&)> onCreateShader;
  std::function<void(const SelectionArgs&)> onSelectionChanged;
  // Unset: the view's direction (right to left: legend items from the right, icon after text).
  std::optional<Qt::LayoutDirection> direction;
};

// A sweep through colours at stops (0..1 of a full turn) clockwise from `startAngle` (degrees
// from the top), about a centre; QConicalGradient itself turns counter-clockwise from 3 o'clock.
QConicalGradient sweepGradient(const QPointF& centre, double startAngle, const QList<QColor>& colors,
                               const QList<double>& stops);

}  // namespace chart
