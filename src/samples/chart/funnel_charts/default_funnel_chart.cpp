/*
 * Describes a six-stage funnel from website visitors down to purchases. The state sets its shape
 * values in initState, and the inherited build() calls buildChart(), which composes the title,
 * tooltip and series anew from those fields.
 */
#include "samples/chart/funnel_charts/default_funnel_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace default_funnel_sample {
namespace {

class FunnelDefaultState : public CircularSampleState {
 public:
  // The neck fields start at 0 and get their 20 here, so this has to run before the first build.
  void initState() override {
    gapRatio_ = 0.0;
    neckWidth_ = 20;
    neckHeight_ = 20;
    explode_ = false;
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildDefaultFunnelChart(); }

 private:
  chart::FunnelChart buildDefaultFunnelChart() {
    auto c = triangularSampleChart<chart::FunnelChart>();
    // A card view gets an empty title.
    c.title.text = isCardView() ? QString() : QStringLiteral("Website conversion rate");
    c.tooltip = sampleTooltip();
    c.series = getFunnelSeries();
    return c;
  }

  chart::FunnelSeries getFunnelSeries() {
    // Stages are listed from the smallest to the largest, 150 up to 3000. The shared pointer lets
    // the binding hold the points after this function returns.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Purchased ", .y = 150},
        {.x = "Requested price list", .y = 300},
        {.x = "Downloaded trail", .y = 600},
        {.x = "Visit download page", .y = 1500},
        {.x = "Watched demo", .y = 2600},
        {.x = "Website visitors", .y = 3000},
    });
    chart::FunnelSeries s;
    s.bind(points).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    // The neck fields are whole percentages, turned into text for the series: 20 becomes "20%".
    s.neckWidth = QString::number(neckWidth_) + QLatin1Char('%');
    s.neckHeight = QString::number(neckHeight_) + QLatin1Char('%');
    s.height = QStringLiteral("80%");
    s.width = QStringLiteral("80%");
    s.gapRatio = gapRatio_;
    s.explode = explode_;
    s.dataLabel.visible = true;
    return s;
  }

  double gapRatio_ = 0;
  int neckWidth_ = 0, neckHeight_ = 0;
  bool explode_ = false;
};

}  // namespace
}  // namespace default_funnel_sample

std::unique_ptr<SampleViewState> FunnelDefault::createState() {
  return std::make_unique<default_funnel_sample::FunnelDefaultState>();
}
