#pragma once

#include <QLocale>
#include <QMarginsF>
#include <chart/core/chart_title.h>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/legend/legend.h>
#include <chart/series/series.h>

namespace chart {

enum class PyramidMode { Linear, Surface };

// Segments stacked from the first point at the bottom, their heights in proportion to the values.
// Sizes are shares of the plot area ("80%") or logical pixels.
struct FunnelSeries : SeriesBase {
  QString height = QStringLiteral("80%");
  QString width = QStringLiteral("80%");
  QString neckWidth = QStringLiteral("20%");   // of the width
  QString neckHeight = QStringLiteral("20%");  // of the height
  double gapRatio = 0;                         // share of the height left between segments
  bool explode = false;
  int explodeIndex = -1;
  QString explodeOffset = QStringLiteral("10%");
  ActivationMode explodeGesture = ActivationMode::SingleTap;
  FunnelSeries() { borderColor = Qt::transparent; }
};

struct PyramidSeries : SeriesBase {
  QString height = QStringLiteral("80%");
  QString width = QStringLiteral("80%");
  double gapRatio = 0;
  PyramidMode pyramidMode = PyramidMode::Linear;  // only linear is drawn
  bool explode = false;
  int explodeIndex = -1;
  QString explodeOffset = QStringLiteral("10%");
  ActivationMode explodeGesture = ActivationMode::SingleTap;
  PyramidSeries() { borderColor = Qt::transparent; }
};

// The parts a funnel and a pyramid chart share.
template <class Series>
struct TriangularChart {
  QString key;
  ChartTitle title;
  std::optional<QColor> backgroundColor;
  QMarginsF margin{10, 10, 10, 10};
  Series series;
  Legend legend;  // one item per point; a tap hides or shows the point
  std::optional<TooltipBehavior> tooltip;
  QList<QColor> palette = defaultPalette();
  std::optional<QLocale> locale;
  std::optional<Theme> theme;
  std::optional<Qt::LayoutDirection> direction;
  std::function<void(TooltipArgs&)> onTooltipRender;
  std::function<void(DataLabelArgs&)> onDataLabelRender;
  std::function<void(const SelectionArgs&)> onSelectionChanged;
};

struct FunnelChart : TriangularChart<FunnelSeries> {};
struct PyramidChart : TriangularChart<PyramidSeries> {};

}  // namespace chart
