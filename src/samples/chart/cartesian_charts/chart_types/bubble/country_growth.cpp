/*
 * Supplies the country figures for the bubble samples, built anew on each call.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/country_growth.h"

namespace {

// All three arguments are doubles, so a swapped pair would still compile: country(99.4, 2.2,
// 0.312) gives xValue 99.4, y 2.2 and size 0.312.
ChartSampleData country(double literacy, double growth, double population) {
  return {.y = growth, .xValue = literacy, .size = population};
}

}  // namespace

// The groups fill the struct by position: North America, Europe, Asia, Africa.
CountryGrowth countryGrowth() {
  return {{country(99.4, 2.2, 0.312), country(86.1, 4.0, 0.115)},
          {country(99, 0.7, 0.0818), country(99.6, 3.4, 0.143), country(79.2, 3.9, 0.162)},
          {country(92.2, 7.8, 1.347), country(74, 6.5, 1.241), country(90.4, 6.0, 0.238), country(99, 0.2, 0.128),
           country(92.6, 6.6, 0.096), country(82.2, 3.97, 0.7), country(72.5, 4.5, 0.7), country(81, 3.5, 0.21),
           country(66.8, 3.9, 0.028), country(78.4, 2.9, 0.231)},
          {country(72, 2.0, 0.0826), country(61.3, 1.45, 0.162)}};
}
