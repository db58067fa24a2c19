#pragma once

#include <vector>

class ChartSampleData;

// One stock's weekly prices of 2016: 52 new records (x a Monday at local midnight, open, high, low,
// close and volume), made anew on every call.
std::vector<ChartSampleData> getChartData();
