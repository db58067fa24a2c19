/*
 * Turns a payload's group3Points into pie and doughnut descriptions. Both start from the same
 * frame (title, background, theme) and the same slice binding, then add what sets them apart. The
 * pie writes labels on its slices and has its tooltip off; the doughnut takes the caller's tooltip
 * behaviour and a legend that is always visible.
 */
#include "app/ui/widget/circular_chart_builders.h"

#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/chart_style.h"

namespace {

using Points = QList<std::shared_ptr<ChartSampleData>>;

chart::CircularChart circularFrame(const DemoUsageModel& model, const ChartContext& context) {
  chart::CircularChart c;
  c.title = chart_style::title(model.title);
  c.backgroundColor = context.theme.background;
  c.theme = chart_style::theme(context);
  return c;
}

// Category, value, colour and label are read through accessors that dereference the point, so the
// list must hold no null pointers. The series is bound to its own shared copy of the list, while
// the points themselves stay shared with the model.
chart::CircularSeries sliceSeries(chart::SeriesType type, const Points& points) {
  chart::CircularSeries s(type);
  s.bind(std::make_shared<const Points>(points))
      .x([](const std::shared_ptr<ChartSampleData>& p, int) { return categoryText(p->x); })
      .y([](const std::shared_ptr<ChartSampleData>& p, int) -> std::optional<double> { return p->y; })
      .color([](const std::shared_ptr<ChartSampleData>& p, int) { return p->pointColor; })
      .label([](const std::shared_ptr<ChartSampleData>& p, int) { return p->text.value_or(QString()); });
  return s;
}

// Items one under the other at the bottom, wrapping when they do not fit.
chart::Legend bottomColumnLegend(bool visible) {
  chart::Legend l;
  l.visible = visible;
  l.position = chart::LegendPosition::Bottom;
  l.orientation = chart::LegendOrientation::Vertical;
  l.overflowMode = chart::LegendOverflow::Wrap;
  return l;
}

}  // namespace

chart::CircularChart buildDefaultPieChart(const DemoUsageModel& model, const ChartContext& context, bool isFullScreen) {
  const Points& points = model.group3Points;
  chart::CircularChart c = circularFrame(model, context);
  chart::CircularSeries s = sliceSeries(chart::SeriesType::Pie, points);
  s.enableTooltip = false;
  s.dataLabel.visible = true;
  s.dataLabel.textStyle.fontSize = 8;
  c.series.push_back(std::move(s));
  // A first point named "none" is a placeholder of an empty report.
  const bool placeholder = !points.isEmpty() && points.first()->text == QStringLiteral("none");
  // In full screen three real slices show the legend; a card, an empty list or a first text of
  // "none" hides it.
  c.legend = bottomColumnLegend(isFullScreen && !points.isEmpty() && !placeholder);
  return c;
}

chart::CircularChart buildDefaultDoughnutChart(const chart::TooltipBehavior& tooltipBehavior,
                                               const DemoUsageModel& model, const ChartContext& context) {
  chart::CircularChart c = circularFrame(model, context);
  chart::CircularSeries s = sliceSeries(chart::SeriesType::Doughnut, model.group3Points);
  s.radius = QStringLiteral("80%");
  s.innerRadius = QStringLiteral("80%");
  c.series.push_back(std::move(s));
  c.legend = bottomColumnLegend(true);
  // Set after the legend is assigned, since the assignment replaces the whole legend.
  c.legend.height = QStringLiteral("50%");
  c.tooltip = tooltipBehavior;
  c.onTooltipRender = chart_style::formatTooltip;
  return c;
}
