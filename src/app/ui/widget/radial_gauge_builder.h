#pragma once

#include <chart/gauge/radial_gauge.h>

#include "app/data/model/chart/demo_usage_model.h"
#include "app/ui/widget/chart_context.h"

// The radial gauge of chart16 to chart19: 0 to 100 %, needle and range pointer at the value.
chart::RadialGauge buildRadialGauge(const DemoUsageModel& model, const ChartContext& context, bool isFullScreen);

// A payload's gauge value as a number: a number as it is, a text parsed, anything else 0.
double gaugeNumber(const DemoUsageModel& model);
// The annotation under the gauge: the value's shortest text with a decimal point, and "%".
QString gaugeAnnotationText(double value);
