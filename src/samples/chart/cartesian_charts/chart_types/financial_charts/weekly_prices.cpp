/*
 * Makes a repeatable run of weekly stock prices from sine waves around a slowly rising middle,
 * with no random source, so equal arguments give equal rows.
 */
#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"

#include <cmath>

#include "samples/chart/common/sample_date.h"

namespace {

double cents(double v) { return std::round(v * 100) / 100; }

}  // namespace

QDate weekOf(int row) { return QDate(2016, 1, 11).addDays(7 * row); }

void setPrices(ChartSampleData& row, double open, double high, double low, double close) {
  row.open = open, row.high = high, row.low = low, row.close = close;
}

std::vector<ChartSampleData> weeklyPrices(int rows, double phase) {
  std::vector<ChartSampleData> out;
  for (int k = 0; k < rows; ++k) {
    const double mid = 101 + 7 * std::sin(k * 0.33 + phase) + k * 0.22;
    const double open = cents(mid + 1.4 * std::sin(k * 1.7 + phase));
    const double close = cents(mid + 1.4 * std::cos(k * 1.3 + phase));
    // High and low start from the outer ends of open and close, so they enclose both. With k and
    // phase 0: open 101, close 102.4, high 103.2, low 99.6.
    const double high = cents(std::max(open, close) + 0.8 + 0.6 * std::abs(std::sin(k * 0.9)));
    const double low = cents(std::min(open, close) - 0.9 - 0.5 * std::abs(std::cos(k * 0.7)));
    const QDate week = weekOf(k);
    ChartSampleData row{.x = localDateValue(week.year(), week.month(), week.day())};
    setPrices(row, open, high, low, close);
    out.push_back(std::move(row));
  }
  return out;
}
