#pragma once

#include <chart/circular/circular_chart.h>

#include "app/data/model/chart/demo_usage_model.h"
#include "app/ui/widget/chart_context.h"

// The circular kinds: pie (chart20 to chart24) and doughnut (chart32), over group3Points.
chart::CircularChart buildDefaultPieChart(const DemoUsageModel& model, const ChartContext& context, bool isFullScreen);
chart::CircularChart buildDefaultDoughnutChart(const chart::TooltipBehavior& tooltipBehavior,
                                               const DemoUsageModel& model, const ChartContext& context);
