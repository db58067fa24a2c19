/*
 * Draws five tall buildings as labelled bars on a value axis from 500 to 900. Each build makes the
 * records anew and shares them, through one shared pointer, between the series and the label
 * callback. The state keeps the tooltip, the sort field and the sort order, which initState sets
 * and the build reads. Since initState leaves the order at None, the sort key is supplied but the
 * bars keep the order of the records.
 */
#include "samples/chart/cartesian_charts/series_features/sorting.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace sorting_default_sample {
namespace {

class SortingDefaultState : public CartesianSampleState {
 public:
  // The sample's own values are set first, so whatever the base's initState sets off already finds
  // them.
  void initState() override {
    labelList_ = {QStringLiteral("y"), QStringLiteral("x")};
    sortList_ = {QStringLiteral("none"), QStringLiteral("descending"), QStringLiteral("ascending")};
    sortingOrder_ = chart::SortingOrder::None;
    sortby_ = QStringLiteral("y");
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x : point.y m"));
    CartesianSampleState::initState();
  }
  void dispose() override {
    labelList_.clear();
    sortList_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultSortingChart(); }
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildDefaultSortingChart() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(
        std::vector<ChartSampleData>{{.x = "Sky\nPinnacle", .y = 828},
                                     {.x = "Harbour\nMoon Tower", .y = 597},
                                     {.x = "Royal Clock\nTower Hotels", .y = 601},
                                     {.x = "Grand Lotus\nCity Tower", .y = 599},
                                     {.x = "Eastgate\nTower", .y = 632}});
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("World's tallest buildings");
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 500;
    c.primaryYAxis.maximum = 900;
    c.primaryYAxis.interval = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultSortingSeries(data));
    // Capturing the shared pointer by value keeps the records alive for labels rendered after this
    // method has returned. Each record has to set y, as the callback reads it directly; 828 gives
    // "828 m".
    c.onDataLabelRender = [data](chart::DataLabelArgs& args) {
      args.text = QString::number((*data)[std::size_t(args.pointIndex)].y->toDouble()) + QStringLiteral(" m");
    };
    return c;
  }

  chart::CartesianSeries getDefaultSortingSeries(const std::shared_ptr<const std::vector<ChartSampleData>>& data) {
    chart::CartesianSeries s(chart::SeriesType::Bar);
    // A local copy, so the sort key captures the field's name and not the state. With "y" the key
    // is the height as a number (597 before 601 when ascending); with any other name it is the x
    // text.
    const QString sortby = sortby_;
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .sortKey([sortby](const ChartSampleData& d, int) {
          return sortby == QLatin1String("y") ? QVariant(d.y->toDouble()) : sampleX(d.x);
        });
    s.sortingOrder = sortingOrder_;
    s.dataLabel.visible = true;
    return s;
  }

  QStringList labelList_, sortList_;
  chart::SortingOrder sortingOrder_ = chart::SortingOrder::None;
  QString sortby_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace sorting_default_sample

std::unique_ptr<SampleViewState> SortingDefault::createState() {
  return std::make_unique<sorting_default_sample::SortingDefaultState>();
}
