#pragma once

#include <vector>

#include "app/data/model/chart/chart_sample_data.h"

// The seventeen countries of the bubble samples by continent: literacy rate in xValue, GDP growth
// rate in y, population in thousand millions in size.
struct CountryGrowth {
  std::vector<ChartSampleData> northAmerica, europe, asia, africa;
};
CountryGrowth countryGrowth();
