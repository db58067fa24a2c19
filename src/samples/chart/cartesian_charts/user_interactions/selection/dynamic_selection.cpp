/*
 * Shows three yearly values for five countries as grouped columns that can be selected.
 * initState() prepares one data vector and one set of selection settings, and buildChart() makes
 * three series from them, one for each year. The current selection is not stored in this class: a
 * change of it is reported through a handler that calls setState(), and the chart is then
 * described again from the same data.
 */
#include "samples/chart/cartesian_charts/user_interactions/selection/dynamic_selection.h"

#include <chart/interaction/selection_behavior.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace dynamic_selection_sample {
namespace {

class DefaultSelectionState : public CartesianSampleState {
 public:
  void initState() override {
    seriesIndexList_ = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    pointIndexList_ = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4")};
    // Must be set before a chart is built, because the series take over these settings at that
    // point.
    selectionBehavior_.enable = true;
    // One row per country with the three years side by side, so a single vector serves all the
    // series.
    chartData_ = std::make_shared<std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Mexico", .y = 32093000, .secondSeriesYValue = 35079000, .thirdSeriesYValue = 39291000},
        {.x = "Italy", .y = 50732000, .secondSeriesYValue = 52372000, .thirdSeriesYValue = 58253000},
        {.x = "US", .y = 77774000, .secondSeriesYValue = 76407000, .thirdSeriesYValue = 76941000},
        {.x = "Spain", .y = 68175000, .secondSeriesYValue = 75315000, .thirdSeriesYValue = 81786000},
        {.x = "France", .y = 84452000, .secondSeriesYValue = 82682000, .thirdSeriesYValue = 86861000},
    });
    CartesianSampleState::initState();
  }
  void dispose() override {
    seriesIndexList_.clear();
    pointIndexList_.clear();
    // Clears the contents and keeps the pointer, so series that still share the vector see an
    // empty list.
    chartData_->clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultSelectionChart(); }

 private:
  chart::CartesianChart buildDefaultSelectionChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Replaces the whole axis, so the grid line setting has to come after it.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The values run to tens of millions, so the labels use the short compact form.
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultSelectionSeries();
    // The selection lives in the chart view, so the new build keeps it.
    c.onSelectionChanged = [this](const chart::SelectionArgs&) { setState(); };
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultSelectionSeries() const {
    using Field = std::optional<Number> ChartSampleData::*;
    // Pairs each legend name with the member that holds its values, so one loop can build all
    // three series. For "US" they read 77774000, 76407000 and 76941000. A further year needs a
    // member and a row here.
    const std::pair<const char*, Field> series[] = {{"2015", &ChartSampleData::y},
                                                    {"2016", &ChartSampleData::secondSeriesYValue},
                                                    {"2017", &ChartSampleData::thirdSeriesYValue}};
    std::vector<chart::CartesianSeries> list;
    for (const auto& [name, field] : series) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = QString::fromLatin1(name);
      // The series share one read-only vector. The y function copies the member pointer into
      // itself, so it does not depend on the loop variable after this pass.
      s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([field = field](const ChartSampleData& d, int) { return sampleNumber(d.*field); });
      s.selectionBehavior = selectionBehavior_;
      list.push_back(std::move(s));
    }
    return list;
  }

  QStringList seriesIndexList_, pointIndexList_;
  chart::SelectionBehavior selectionBehavior_;
  // Shared with the series, and so not freed while one of them still holds it.
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
};

}  // namespace
}  // namespace dynamic_selection_sample

std::unique_ptr<SampleViewState> SelectionIndex::createState() {
  return std::make_unique<dynamic_selection_sample::DefaultSelectionState>();
}
