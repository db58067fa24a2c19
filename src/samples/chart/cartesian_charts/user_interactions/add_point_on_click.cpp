#include "samples/chart/cartesian_charts/user_interactions/add_point_on_click.h"

#include <QPointer>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>
#include <ui/floating_action_button.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/ui/icons/icon_font.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace add_point_on_click_sample {
namespace {

constexpr char32_t kRefreshIcon = 0xE5D5;
constexpr QSize kResetBox(45, 40);
// What the reset circle leaves free of the 40 above and below it: clear of the window's edge.
constexpr int kResetMargin = 4;

std::vector<ChartSampleData> startingData() {
  std::vector<ChartSampleData> data;
  const int ys[] = {5, 8, 6, 8, 10};
  for (int i = 0; i < 5; ++i) {
    ChartSampleData d;
    d.x = i + 1;
    d.y = ys[i];
    data.push_back(d);
  }
  return data;
}

class InteractiveChartState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = startingData();
    isResetVisible_ = false;
    CartesianSampleState::initState();
  }

  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

  QWidget* build() override {
    QWidget* page = CartesianSampleState::build();
    paintWhite(page);
    if (!reset_ || reset_->parentWidget() != page) {
      reset_ = new ui::FloatingActionButton(IconFont::icon(kRefreshIcon, Qt::white), QString(), page);
      reset_->setObjectName(QStringLiteral("resetButton"));
      // In the 40 below the chart with room above and below, so it covers nothing of the chart
      // and does not touch the window's edge.
      reset_->setFixedSize(kResetBox.width(), kResetBox.height() - 2 * kResetMargin);
      // An icon in proportion to the smaller circle.
      reset_->setIconSize(QSize(18, 18));
      reset_->setInsets(ui::FloatingActionButton::kMargin, kResetMargin);
      QPalette colours = reset_->palette();
      colours.setColor(QPalette::Active, QPalette::Highlight, QColor(0x0074E3));
      colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x0074E3));
      colours.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x757575));
      reset_->setPalette(colours);
      QObject::connect(reset_, &QToolButton::clicked, this, [this] { resetPoints(); });
    }
    reset_->setEnabled(isResetVisible_);
    return page;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildInteractiveChart(); }
  // The chart ends 40 above the bottom; the reset button stands in that room, clear of the last x label.
  QMargins padding() const override { return {5, 0, 5, kResetBox.height()}; }

 private:
  chart::CartesianChart buildInteractiveChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The page is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    c.margin = QMarginsF(10, 15, 10, 10);
    c.enableAxisAnimation = true;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.rangePadding = chart::RangePadding::Additional;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.primaryYAxis.rangePadding = chart::RangePadding::Additional;
    c.onChartTouchInteractionUp = [this](QPointF position) { touchUp(position); };
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.name = QStringLiteral("Germany");
    s.color = QColor(0x4B87B9);
    s.animationDuration = 1000;
    s.marker.visible = true;
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    c.series.push_back(s);
    return c;
  }

  // A touch released on the chart adds a point there. Before the chart has handed over its
  // controller (or while the series is not shown) there is no point to add; the reset button
  // enables all the same.
  void touchUp(QPointF position) {
    isResetVisible_ = true;
    const std::optional<QPointF> point = seriesController_ ? seriesController_->pixelToPoint(position) : std::nullopt;
    if (point) {
      ChartSampleData d;
      d.x = point->x();
      d.y = point->y();
      chartData_.push_back(d);
    }
    setState();
  }

  void resetPoints() {
    chartData_ = startingData();
    isResetVisible_ = false;
    setState();
  }

  std::vector<ChartSampleData> chartData_;
  std::optional<chart::ChartSeriesController> seriesController_;
  bool isResetVisible_ = false;
  QPointer<ui::FloatingActionButton> reset_;
};

}  // namespace
}  // namespace add_point_on_click_sample

std::unique_ptr<SampleViewState> InteractiveChart::createState() {
  return std::make_unique<add_point_on_click_sample::InteractiveChartState>();
}
