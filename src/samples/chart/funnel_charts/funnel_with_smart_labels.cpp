/*
 * Describes a seven-stage tournament funnel whose labels sit outside the shape, with a set
 * response to labels that collide. initState chooses the collision action and fills the option
 * lists, buildChart() passes the action to the series' labels, and dispose() empties the lists
 * before the base class cleans up.
 */
#include "samples/chart/funnel_charts/funnel_with_smart_labels.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace funnel_smart_labels_sample {
namespace {

class FunnelSmartLabelState : public CircularSampleState {
 public:
  void initState() override {
    labelPositionList_ = {QStringLiteral("inside"), QStringLiteral("outside")};
    intersectActionList_ = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide")};
    // Set before the first build, since buildChart() copies the value it finds at that moment into
    // the label settings.
    intersectAction_ = chart::IntersectAction::Shift;
    overflowMode_ = QStringLiteral("none");
    overflowModeList_ = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                         QStringLiteral("trim")};
    CircularSampleState::initState();
  }
  void dispose() override {
    labelPositionList_.clear();
    intersectActionList_.clear();
    overflowModeList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override {
    auto c = triangularSampleChart<chart::FunnelChart>();
    c.title.text = isCardView() ? QString() : QStringLiteral("Tournament details");
    c.tooltip = sampleTooltip();
    // Listed from the fewest to the most, 2 up to 40. The points are made anew on each build, so
    // nothing carries over from the last description.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Finals", .y = 2},
        {.x = "Semifinals", .y = 4},
        {.x = "Quarter finals", .y = 8},
        {.x = "League matches", .y = 16},
        {.x = "Participated", .y = 32},
        {.x = "Eligible", .y = 36},
        {.x = "Applicants", .y = 40},
    });
    chart::FunnelSeries s;
    s.bind(points).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    // The default funnel sample takes 80% of the width; 60% leaves more room beside the shape for
    // the outside labels.
    s.width = QStringLiteral("60%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.useSeriesColor = true;
    s.dataLabel.intersectAction = intersectAction_;
    // The series is moved out here, so its settings have to be complete before this line.
    c.series = std::move(s);
    return c;
  }

 private:
  QStringList labelPositionList_, intersectActionList_, overflowModeList_;
  chart::IntersectAction intersectAction_ = chart::IntersectAction::Shift;
  QString overflowMode_;
};

}  // namespace
}  // namespace funnel_smart_labels_sample

std::unique_ptr<SampleViewState> FunnelSmartLabels::createState() {
  return std::make_unique<funnel_smart_labels_sample::FunnelSmartLabelState>();
}
