#pragma once

#include <QLocale>
#include <QMarginsF>
#include <chart/core/chart_title.h>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/legend/legend.h>
#include <chart/series/series.h>
#include <vector>

namespace chart {

// Angles in degrees, clockwise, 0 at the top.
struct CircularSeries : SeriesBase {
  SeriesType type = SeriesType::Pie;
  double startAngle = 0;
  double endAngle = 360;
  QString radius = "80%";       // of half the smaller side of the plot area, or logical pixels
  QString innerRadius = "50%";  // doughnut: of the radius
  bool explode = false;
  int explodeIndex = -1;
  bool explodeAll = false;
  QString explodeOffset = "10%";
  CircularSeries() { borderColor = Qt::transparent; }
  explicit CircularSeries(SeriesType t) : CircularSeries() { type = t; }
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
};

}  // namespace chart
