/*
 * Plots two amounts over six dates as lines, with repeating bands behind them. initState() fills
 * the rows and switches the year bands on and the amount bands off; buildChart() adds both kinds
 * to a new chart and lets the switches decide which is visible. An unset switch falls back to the
 * same choice that initState() makes.
 */
#include "samples/chart/cartesian_charts/axis_features/plot_band_recurrence.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace plot_band_recurrence_sample {
namespace {

// Axis and band positions are doubles; millisecond counts of this size are held exactly.
double msOf(const QDateTime& t) { return double(t.toMSecsSinceEpoch()); }

class PlotBandRecurrenceState : public CartesianSampleState {
 public:
  void initState() override {
    isYAxisBandEnabled_ = false;
    isXAxisBandEnabled_ = true;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    const int y[] = {15400, 15800, 14000, 10500, 13300, 12800}, yValue[] = {6400, 3700, 7200, 2300, 4000, 4800};
    // Gives 1980 to 2005, one step inside the axis range at either end.
    for (int i = 0; i < 6; ++i)
      chartData_.push_back({.x = localDateValue(1980 + 5 * i, 1, 1), .y = y[i], .yValue = yValue[i]});
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildPlotBandRecurrenceChart(); }

 private:
  // Years from 1975 to 2010 with a band every other five years from 1965; amounts on a value axis
  // banded every 5000. Band colours follow the screen's light or dark theme.
  chart::CartesianChart buildPlotBandRecurrenceChart() {
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark. It is
    // read on each build, so a theme change shows once the chart is rebuilt.
    const bool dark = widget().palette().color(QPalette::Window).lightness() < 128;
    const QColor bandColor = dark ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xDB, 0xDB, 0xDB);
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = tooltipBehavior_;
    chart::Axis& x = c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    x.dateFormat = QStringLiteral("y");
    x.intervalType = chart::DateIntervalType::Years;
    x.interval = 5;
    x.minimum = msOf(localDateTime(1975, 1, 1));
    x.maximum = msOf(localDateTime(2010, 1, 1));
    x.majorGridLines.width = 0;
    chart::PlotBand years;
    years.isVisible = isXAxisBandEnabled_.value_or(true);
    // Starting at 1965 with a repeat of ten years puts bands at 1975, 1985, 1995 and 2005 within
    // the axis range.
    years.start = msOf(localDateTime(1965, 1, 1));
    years.end = msOf(localDateTime(2010, 1, 1));
    years.isRepeatable = true;
    years.repeatEvery = 10;  // years
    // The size is in milliseconds although repeatEvery counts years. The span from 1965 to 1970
    // holds one leap day, 1826 days in all, and so does each band from 1975 on, which makes this
    // fixed width fit them.
    years.size = msOf(localDateTime(1970, 1, 1)) - msOf(localDateTime(1965, 1, 1));
    years.repeatUntil = msOf(localDateTime(2010, 1, 1));
    years.color = bandColor;
    years.opacity = 0.5;
    x.plotBands.push_back(years);
    chart::Axis& y = c.primaryYAxis;
    y.minimum = 0;
    y.maximum = 20000;
    y.interval = 2500;
    y.axisLine.width = 0;
    y.majorTickLines.size = 0;
    chart::PlotBand amounts;
    amounts.isVisible = isYAxisBandEnabled_.value_or(false);
    amounts.start = 0;
    // Half of repeatEvery, so bands and gaps are equally wide: 0 to 2500, 5000 to 7500, and so on,
    // each one axis interval high.
    amounts.size = 2500;
    amounts.isRepeatable = true;
    amounts.repeatEvery = 5000;
    amounts.repeatUntil = 20000;
    amounts.color = bandColor;
    amounts.opacity = 0.5;
    y.plotBands.push_back(amounts);
    // Both lines read the same rows; the member pointer selects the amount and is captured by
    // value for later use.
    const auto line = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    c.series = {line(QStringLiteral("Income"), &ChartSampleData::y),
                line(QStringLiteral("Savings"), &ChartSampleData::yValue)};
    return c;
  }

  std::optional<bool> isYAxisBandEnabled_, isXAxisBandEnabled_;
  chart::TooltipBehavior tooltipBehavior_;
  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace plot_band_recurrence_sample

std::unique_ptr<SampleViewState> PlotBandRecurrence::createState() {
  return std::make_unique<plot_band_recurrence_sample::PlotBandRecurrenceState>();
}
