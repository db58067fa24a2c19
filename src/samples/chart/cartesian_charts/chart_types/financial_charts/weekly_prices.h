#pragma once

#include <QDate>
#include <vector>

#include "app/data/model/chart/chart_sample_data.h"

// One stock's weekly prices from Monday 11 January 2016, as the financial samples show them.
// `rows` weeks; `phase` varies the weeks between samples. Rows not fixed by the caller follow
// a smooth made-up path.
std::vector<ChartSampleData> weeklyPrices(int rows, double phase);
// The week of a row, and a row's four prices set at once.
QDate weekOf(int row);
void setPrices(ChartSampleData& row, double open, double high, double low, double close);
// The ticker symbol of the samples' series.
inline constexpr char kTicker[] = "AAPL";
