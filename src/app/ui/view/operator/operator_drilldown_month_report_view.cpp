/*
 * Loads one month's report through the operator report controller and shows it as a chart that can
 * be shared as an image. `fetchData` numbers a load and starts it detached; when the newest one
 * ends, `show` builds the chart or falls back to the no-records display. The chart gets the same
 * drill-down actions as the main report screen. Sharing captures it through the key that `show`
 * renews with each chart.
 */
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"

#include <functional>

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chart/interaction/tooltip_behavior.h>

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/operator/drill_down_title_bar.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/report_area.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kMonthShareIcon = 0xE80D;
constexpr char32_t kMonthRefreshIcon = 0xE5D5;

class OperatorDrillDownMonthReportViewState : public SampleViewState {
 public:
  explicit OperatorDrillDownMonthReportViewState(QString yearMonth)
      : yearMonth_(std::move(yearMonth)),
        controller_(reactive::Container::instance().find<OperatorReportController>()) {}

  void initState() override {
    SampleViewState::initState();
    fetchData(true);
  }

  QWidget* build() override {
    if (root_) return root_;
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("operatorMonthView"));
    // The title is left empty; the bar serves to hold the two actions.
    auto* bar = new DrillDownTitleBar(QString());
    auto* share = ReportArea::actionButton("monthShare", kMonthShareIcon, QStringLiteral("Share this report"));
    auto* sync = ReportArea::actionButton("monthSync", kMonthRefreshIcon, QStringLiteral("Sync with server"));
    bar->addAction(share);
    bar->addAction(sync);
    area_ = new ReportArea;
    // Rebuilds the chart for the new look from the report already loaded.
    QObject::connect(area_, &ReportArea::lookChanged, root_, [this] { show(); });
    auto* layout = new QVBoxLayout(root_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Set off from the screen behind the dialog.
    root_->setAutoFillBackground(true);
    root_->setBackgroundRole(QPalette::AlternateBase);
    layout->addWidget(bar);
    layout->addWidget(area_, 15);
    layout->addStretch(1);
    QObject::connect(share, &QToolButton::clicked, root_, [this] { renderChartAsImage(); });
    QObject::connect(sync, &QToolButton::clicked, root_, [this] { fetchData(false); });
    show();
    return root_;
  }

 private:
  // Loads the month; the result is shown only if this view still waits for this very load.
  void fetchData(bool useCache) {
    // A sync pressed during load 1 raises the number to 2, so the result of load 1 is dropped when
    // it arrives.
    const int load = ++loads_;
    done_ = false;
    if (area_) area_->showLoading();
    QPointer<QObject> self(this);
    startLoad(self, load, useCache);
  }

  // Defined further down, after the `monthLoad` coroutine that it calls.
  void startLoad(QPointer<QObject> self, int load, bool useCache);

  void show() {
    // Needs both the widgets and a finished load. `build` and the load's callback both call this,
    // so whichever comes later draws the chart.
    if (!area_ || !done_) return;
    const auto& report = controller_->monthReportModel();
    if (!ok_ || !report) return area_->showNoRecords();
    // A fresh key for each chart, so that `renderChartAsImage` captures the one built last.
    chartKey_ = ChartKey();
    chart::TooltipBehavior tooltip;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    ChartContext context = ReportArea::chartContextOf(area_);
    context.actions = OperatorReportView::drillDownActions(area_);
    // `value(0)` yields a default-constructed element when there is none, so a report without
    // chart data still reaches `buildChart`.
    area_->showContent(
        buildChart(tooltip, report->chartData.value(0), report->chartSampleData.value(0), context, chartKey_));
  }

  void renderChartAsImage() {
    // While loading or without records there is no chart to capture, so the button does nothing.
    if (!area_ || !area_->isShowingContent()) return;
    OperatorReportController::shareChartFile(chartKey_.capturePng());
  }

  QString yearMonth_;
  std::shared_ptr<OperatorReportController> controller_;
  QPointer<QWidget> root_;
  ReportArea* area_ = nullptr;
  ChartKey chartKey_;
  int loads_ = 0;
  bool done_ = false;
  bool ok_ = false;
};

// Holds its own copies of the arguments, so it can go on after the dialog has closed. A standard
// exception is turned into `false`, and `finished` runs either way.
QCoro::Task<> monthLoad(std::shared_ptr<OperatorReportController> controller, bool useCache, QString yearMonth,
                        std::function<void(bool)> finished) {
  bool ok = false;
  try {
    co_await controller->loadMonthlyData(useCache, std::move(yearMonth));
    ok = true;
  } catch (const std::exception&) {
    ok = false;  // shown as no records
  }
  finished(ok);
}

void OperatorDrillDownMonthReportViewState::startLoad(QPointer<QObject> self, int load, bool useCache) {
  // The state may be gone when the load ends (dialog closed): `finished` checks first.
  startDetached(monthLoad(controller_, useCache, yearMonth_, [self, load, this](bool ok) {
    // `self` comes first, because `loads_` may be read only while the state object exists.
    if (!self || load != loads_) return;
    ok_ = ok;
    done_ = true;
    show();
  }));
}

}  // namespace

// Fixes the preferred size at construction from the window the anchor is in at that time.
OperatorDrillDownMonthReportView::OperatorDrillDownMonthReportView(QString yearMonth, QWidget* anchor, QWidget* parent)
    : SampleView(QStringLiteral("OperatorDrillDownMonthReportView"), parent),
      yearMonth_(std::move(yearMonth)),
      preferred_(DrillDownTitleBar::preferredSize(anchor)) {}

QSize OperatorDrillDownMonthReportView::sizeHint() const { return preferred_; }

std::unique_ptr<SampleViewState> OperatorDrillDownMonthReportView::createState() {
  return std::make_unique<OperatorDrillDownMonthReportViewState>(yearMonth_);
}
