/*
 * Builds a chart of two overlapping stepped areas, the daily high and low temperatures over 18
 * days. initState() dates the rows once, and each buildChart() call binds two new series to them.
 * The areas are not stacked: both start from the axis and show their own values.
 */
#include "samples/chart/cartesian_charts/chart_types/step_area.h"

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace step_area_sample {
namespace {

struct StepAreaData {
  QDateTime date;
  double high = 0, low = 0;
};

class StepAreaState : public CartesianSampleState {
 public:
  void initState() override {
    const double rows[][2] = {{12, 9},  {14, 8}, {15, 10}, {13, 7}, {11, 6}, {10, 5}, {12, 6}, {14, 8}, {15, 9},
                              {13, 10}, {12, 7}, {11, 4},  {10, 3}, {12, 5}, {13, 6}, {14, 4}, {12, 3}, {11, 2}};
    // Days count from 1 while i counts from 0, so the rows run from 1 to 18 March 2019. The bound
    // must match the number of rows.
    for (int i = 0; i < 18; ++i) chartData_.push_back({localDate(2019, 3, i + 1).startOfDay(), rows[i][0], rows[i][1]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStepAreaChart(); }
  // QMargins takes left, top, right and bottom, so only the bottom gets space.
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildStepAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Temperature variation of Paris");
    c.legend.visible = true;
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    // The degree sign is not ASCII, so the source has to be read as UTF-8 for the label to come
    // out right.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryYAxis.interval = 2;
    // The highest value is 15, and 16 is a multiple of the interval of 2, so the axis ends on a
    // labelled step.
    c.primaryYAxis.maximum = 16;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStepAreaSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getStepAreaSeries() {
    const auto series = [this](const QString& name, double StepAreaData::*value, QRgb fill, QRgb border) {
      chart::CartesianSeries s(chart::SeriesType::StepArea);
      s.name = name;
      s.color = QColor::fromRgba(fill);
      s.borderColor = QColor::fromRgba(border);
      s.borderWidth = 2;
      s.bind(chartData_).x([](const StepAreaData& d, int) { return d.date; }).y([value](const StepAreaData& d, int) {
        return d.*value;
      });
      return s;
    };
    // High exceeds Low on every day, so the areas overlap; the 60% fills keep both visible.
    return {series(QStringLiteral("High"), &StepAreaData::high, 0x994B87B9, 0xFF4B87B9),
            series(QStringLiteral("Low"), &StepAreaData::low, 0x99C06C84, 0xFFC06C84)};
  }

  std::vector<StepAreaData> chartData_;
};

}  // namespace
}  // namespace step_area_sample

std::unique_ptr<SampleViewState> StepArea::createState() { return std::make_unique<step_area_sample::StepAreaState>(); }
