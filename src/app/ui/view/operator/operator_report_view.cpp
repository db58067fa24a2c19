/*
 * Builds the operator report screen and draws it from the controller's status. The filters and the
 * sync button work with the controller, not with the chart; the view subscribes to the status, and
 * `showStatus` turns each kind into a loading display, a message or a new chart. Sharing captures
 * the chart through the key stored when it was built. `drillDownActions` supplies the dialogs that
 * a chart opens, for this screen and for the month view alike.
 */
#include "app/ui/view/operator/operator_report_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chart/interaction/tooltip_behavior.h>

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/operator/contract_filter_dropdown.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/view/operator/report_filter_dropdown.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/chart_drill_down_dialog.h"
#include "app/ui/widget/report_area.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kOperatorShareIcon = 0xE80D;
constexpr char32_t kOperatorRefreshIcon = 0xE5D5;

class OperatorReportViewState : public SampleViewState {
 public:
  explicit OperatorReportViewState(reactive::Page* page)
      : page_(page), controller(reactive::Container::instance().find<OperatorReportController>()) {}

  QWidget* build() override {
    if (root_) return root_;
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("operatorReportView"));
    auto* appBar = new AppBar(QStringLiteral("Operator Reporting"), page_, true);
    auto* share = ReportArea::actionButton("operatorShare", kOperatorShareIcon, QStringLiteral("Share this report"));
    auto* sync = ReportArea::actionButton("operatorSync", kOperatorRefreshIcon, QStringLiteral("Sync with server"));
    appBar->addAction(share);
    appBar->addAction(sync);

    auto* filters = new QWidget;
    filters->setObjectName(QStringLiteral("operatorFilters"));
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(10, 10, 10, 10);
    // Equal stretches before, between and after the two dropdowns spread the spare width: 300
    // pixels leave about 100 in each gap.
    filterRow->addStretch(1);
    filterRow->addWidget(new ContractFilterDropdown(controller));
    filterRow->addStretch(1);
    filterRow->addWidget(new ReportFilterDropdown(controller));
    filterRow->addStretch(1);

    area_ = new ReportArea;
    QObject::connect(area_, &ReportArea::lookChanged, root_, [this] { showStatus(); });
    auto* layout = new QVBoxLayout(root_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    // Spare height is shared 2 to 15 to 1 by the filters, the report area and the stretch below:
    // of 720 pixels they get about 80, 600 and 40.
    layout->addWidget(filters, 2);
    layout->addWidget(area_, 15);
    layout->addStretch(1);

    QObject::connect(share, &QToolButton::clicked, root_, [this] { renderChartAsImage(); });
    // The sync handler holds the controller through its own shared pointer and so does not touch
    // this state object.
    const auto shown = controller;
    QObject::connect(sync, &QToolButton::clicked, root_, [shown] { startDetached(shown->loadData(false)); });
    // Subscribed only once `area_` exists, because `showStatus` uses it without a check.
    controller->status.subscribe(root_, [this](const auto&) { showStatus(); });
    // Draws the status the controller has by now, whatever was set before the subscription.
    showStatus();
    return root_;
  }

 private:
  void showStatus() {
    const auto& status = controller->status();
    switch (status.kind) {
      case reactive::StatusKind::Loading: area_->showLoading(); break;
      case reactive::StatusKind::Empty: area_->showNoRecords(); break;
      case reactive::StatusKind::Error: area_->showText(status.message); break;
      case reactive::StatusKind::Success: {
        // The value is read in the success case alone; the other kinds are drawn without it.
        const auto& report = *status.value;
        // A new key and tooltip with every chart, so sharing finds the one on screen.
        chartKey_ = ChartKey();
        chart::TooltipBehavior tooltip;
        tooltip.header = QString();
        tooltip.canShowMarker = false;
        ChartContext context = ReportArea::chartContextOf(area_);
        context.actions = OperatorReportView::drillDownActions(area_);
        // For a report without chart data, `value(0)` passes default-constructed elements on to
        // `buildChart`.
        area_->showContent(
            buildChart(tooltip, report->chartData.value(0), report->chartSampleData.value(0), context, chartKey_));
        break;
      }
    }
  }

  void renderChartAsImage() {
    // A loading display, a message or the no-records display is not a chart, so there is nothing
    // to share.
    if (!area_->isShowingContent()) return;
    OperatorReportController::shareChartFile(chartKey_.capturePng());
  }

  reactive::Page* page_;
  std::shared_ptr<OperatorReportController> controller;
  QPointer<QWidget> root_;
  ReportArea* area_ = nullptr;
  ChartKey chartKey_;
};

}  // namespace

OperatorReportView::OperatorReportView(reactive::Page* page, QWidget* parent)
    : SampleView(QStringLiteral("OperatorReportView"), parent), page_(page) {}

std::unique_ptr<SampleViewState> OperatorReportView::createState() {
  return std::make_unique<OperatorReportViewState>(page_);
}

// Both actions hold the anchor through a guarded pointer, so a chart that outlives its anchor
// opens nothing. The anchor gives the new view its preferred size and is passed on to the dialog.
// The month view calls this with its own report area, so drill-downs can nest: from the report to
// a month, and from there to a day.
ChartActions OperatorReportView::drillDownActions(QWidget* anchor) {
  ChartActions actions;
  QPointer<QWidget> guard(anchor);
  actions.openMonthlyDrillDown = [guard](const QString& yearMonth) {
    if (guard) ChartDrillDownDialog::showFor(new OperatorDrillDownMonthReportView(yearMonth, guard), guard);
  };
  actions.openDateDrillDown = [guard](const QString& date, const QString& title) {
    if (guard) ChartDrillDownDialog::showFor(new OperatorDrillDownDateReportView(date, title, guard), guard);
  };
  return actions;
}
