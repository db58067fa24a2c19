/*
 * Builds a pyramid chart of ten countries by population, with a colour for each point and labels
 * outside. The state fills its options and tooltip in initState, and buildChart then reads the
 * tooltip and the intersect action from those fields. The point table is made inside buildChart
 * and shared with the tooltip callback, which looks rows up by point index.
 */
#include "samples/chart/pyramid_charts/pyramid_with_smart_labels.h"

#include <chart/format/format.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pyramid_smart_labels_sample {
namespace {

class PyramidSmartLabelState : public CircularSampleState {
 public:
  void initState() override {
    labelIntersectAction_ = chart::IntersectAction::Shift;
    overflowMode_ = QStringLiteral("none");
    overflowModeList_ = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                         QStringLiteral("trim")};
    labelPositionList_ = {QStringLiteral("inside"), QStringLiteral("outside")};
    intersectActionList_ = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide")};
    tooltip_ = sampleTooltip();
    // Called last, so the base set-up already finds the fields above filled.
    CircularSampleState::initState();
  }
  // Empties the lists before the base class is disposed; labelIntersectAction_ and tooltip_ keep
  // their values.
  void dispose() override {
    overflowModeList_.clear();
    labelPositionList_.clear();
    intersectActionList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override {
    auto c = triangularSampleChart<chart::PyramidChart>();
    c.title.text = isCardView() ? QString() : QStringLiteral("Top 10 populated countries - 2019");
    c.tooltip = tooltip_;
    // The rows rise from the smallest population to the largest. The tooltip callback copies the
    // shared pointer, which keeps the table alive after this method returns.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Mexico", .y = 127575529, .pointColor = QColor::fromRgba(0xFFEEEEEE)},
        {.x = "Russia ", .y = 145872256, .pointColor = QColor::fromRgba(0xFFFFF0DB)},
        {.x = "Bangladesh", .y = 163046161, .pointColor = QColor::fromRgba(0xFFFFCD60)},
        {.x = "Nigeria ", .y = 200963599, .pointColor = QColor::fromRgba(0xFF494CA2)},
        {.x = "Brazil", .y = 211049527, .pointColor = QColor::fromRgba(0xFF00A8B5)},
        {.x = "Pakistan ", .y = 216565318, .pointColor = QColor::fromRgba(0xFF74B49B)},
        {.x = "Indonesia", .y = 270625568, .pointColor = QColor::fromRgba(0xFFF8B195)},
        {.x = "US", .y = 329064917, .pointColor = QColor::fromRgba(0xFFF67280)},
        {.x = "India", .y = 1366417754, .pointColor = QColor::fromRgba(0xFFC06C84)},
        {.x = "China", .y = 1433783686, .pointColor = QColor::fromRgba(0xFF355C7D)},
    });
    // The point's x and its value in the current locale's decimal pattern, grouped.
    c.onTooltipRender = [points](chart::TooltipArgs& args) {
      // The size is cast to int so that both tests are signed: -1 is refused as negative and never
      // compared as a huge unsigned number. A refused index leaves the text alone.
      if (args.pointIndex < 0 || args.pointIndex >= int(points->size())) return;
      const ChartSampleData& d = (*points)[size_t(args.pointIndex)];
      // The pattern groups by threes and shows decimals only if there are some: 329064917 reads
      // 329,064,917 in a US English locale. A row without a number counts as 0.
      args.text = sampleX(d.x).toString() + QStringLiteral(" : ") +
                  chart::format::pattern(sampleNumber(d.y).value_or(0), QStringLiteral("#,##0.###"), QLocale());
    };
    chart::PyramidSeries s;
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    s.width = QStringLiteral("60%");
    s.pyramidMode = chart::PyramidMode::Linear;
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.useSeriesColor = true;
    // Taken from the state, so a new value of the field shows at the next buildChart.
    s.dataLabel.intersectAction = labelIntersectAction_;
    c.series = std::move(s);
    return c;
  }

 private:
  chart::IntersectAction labelIntersectAction_ = chart::IntersectAction::Shift;
  QString overflowMode_;
  QStringList overflowModeList_, labelPositionList_, intersectActionList_;
  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace pyramid_smart_labels_sample

std::unique_ptr<SampleViewState> PyramidSmartLabels::createState() {
  return std::make_unique<pyramid_smart_labels_sample::PyramidSmartLabelState>();
}
