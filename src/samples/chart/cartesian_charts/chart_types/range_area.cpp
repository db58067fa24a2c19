/*
 * Draws a half-transparent band between two edges that follow the same random walk. The tooltip is
 * set up once in initState, but the points are drawn anew on each chart build, so a rebuild shows
 * another path. Rows carry loosely typed values, which the accessors turn into axis values and
 * numbers.
 */
#include "samples/chart/cartesian_charts/chart_types/range_area.h"

#include <QRandomGenerator>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace range_area_sample {
namespace {

class RangeAreaState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    // The walk produces long fractions; one decimal keeps the tooltip short.
    tooltipBehavior_.decimalPlaces = 1;
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildRangeAreaChart(); }

 private:
  chart::CartesianChart buildRangeAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Average temperature variation");
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    // No minimum or maximum is set, since the walk has no fixed bounds: a hundred steps of less
    // than 1 can carry it almost 100 away from 30.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getRangeAreaSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getRangeAreaSeries() {
    chart::CartesianSeries s(chart::SeriesType::RangeArea);
    s.name = QStringLiteral("London");
    s.bind(getData())
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.high); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.low); });
    s.color = QColor(0x32C6FF);
    s.opacity = 0.5;
    s.borderColor = QColor(0x32C6FF);
    s.borderDrawMode = chart::BorderDrawMode::ExcludeSides;
    return s;
  }

  // A random walk from 30: each step up or down by less than 1, fresh entropy per draw; the low
  // edge 10 above it. Day i of month i + 2 of 2000 with carry: 31 January 2000 first.
  static std::shared_ptr<const std::vector<ChartSampleData>> getData() {
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    double value = 30;
    for (int i = 0; i < 100; ++i) {
      // One draw picks the direction and a second one the size, so the two are independent. A draw
      // of 0.7 followed by 0.4 moves 30 to 30.4; 0.2 followed by 0.4 moves it to 29.6.
      if (QRandomGenerator::global()->generateDouble() > 0.5) value += QRandomGenerator::global()->generateDouble();
      else value -= QRandomGenerator::global()->generateDouble();
      // Month and day both grow with i, so points lie about a month and a day apart. Row 1 is 1
      // March 2000, and row 11, day 11 of month 13, is 11 January 2001.
      ChartSampleData d{.x = localDateValue(2000, i + 2, i)};
      d.high = value;
      // Both edges come from the same value, which keeps the band exactly ten wide however the
      // walk moves.
      d.low = value + 10;
      data->push_back(std::move(d));
    }
    return data;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace range_area_sample

std::unique_ptr<SampleViewState> RangeArea::createState() {
  return std::make_unique<range_area_sample::RangeAreaState>();
}
