#pragma once

#include <chart/circular/circular_chart.h>
#include <chart/core/cartesian_chart.h>
#include <chart/funnel/funnel_chart.h>
#include <chart/gauge/radial_gauge.h>

namespace chart {

using ChartDescription =
    std::variant<std::monostate, CartesianChart, CircularChart, RadialGauge, FunnelChart, PyramidChart>;

}  // namespace chart
