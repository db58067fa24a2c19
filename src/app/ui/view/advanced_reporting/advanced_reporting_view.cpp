#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chart/interaction/tooltip_behavior.h>

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/ui/view/advanced_reporting/water_leakage_filter_dropdown.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/report_area.h"
#include "reactive/container.h"
#include "ui/bottom_sheet.h"

namespace {

constexpr char32_t kLeakageShareIcon = 0xE80D;   // share
constexpr char32_t kLeakageFilterIcon = 0xE152;  // filter_list
// The filter sheet takes three quarters of the window's height.
constexpr qreal kFilterSheetShare = 0.75;

using Controller = AdvancedReportingController;

class AdvancedReportViewState : public SampleViewState {
 public:
  explicit AdvancedReportViewState(reactive::Page* page)
      : controller(reactive::Container::instance().find<Controller>()), page_(page) {}

  QWidget* build() override {
    if (root_) return root_;
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("advancedReportView"));
    auto* appBar = new AppBar(QStringLiteral("Water Leakage Reporting"), page_, true);
    auto* share = ReportArea::actionButton("leakageShare", kLeakageShareIcon, QStringLiteral("Share this report"));
    auto* filter = ReportArea::actionButton("leakageFilter", kLeakageFilterIcon, QStringLiteral("Filter this report"));
    appBar->addAction(share);
    appBar->addAction(filter);
    area_ = new ReportArea;
    QObject::connect(area_, &ReportArea::lookChanged, root_, [this] { showStatus(); });
    auto* layout = new QVBoxLayout(root_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addStretch(1);
    layout->addWidget(area_, 15);
    layout->addStretch(1);
    QObject::connect(share, &QToolButton::clicked, root_, [this] { renderChartAsImage(); });
    QObject::connect(filter, &QToolButton::clicked, root_,
                     [this] { static_cast<AdvancedReportView&>(widget()).openFilterSheet(); });
    controller->status.subscribe(root_, [this](const auto&) { showStatus(); });
    showStatus();
    return root_;
  }

  std::shared_ptr<Controller> controller;

 private:
  void showStatus() {
    const auto& status = controller->status();
    switch (status.kind) {
      case reactive::StatusKind::Loading: area_->showLoading(); break;
      case reactive::StatusKind::Empty: area_->showNoRecords(); break;
      case reactive::StatusKind::Error: area_->showText(status.message); break;
      case reactive::StatusKind::Success: {
        const auto& report = *status.value;
        chartKey_ = ChartKey();
        chart::TooltipBehavior tooltip;
        tooltip.header = QString();
        tooltip.canShowMarker = false;
        area_->showContent(buildChart(tooltip, report->chartData.value(0), report->chartSampleData.value(0),
                                      ReportArea::chartContextOf(area_), chartKey_));
        break;
      }
    }
  }

  void renderChartAsImage() {
    if (!area_->isShowingContent()) return;
    Controller::shareChartFile(chartKey_.capturePng());
  }

  reactive::Page* page_;
  QPointer<QWidget> root_;
  ReportArea* area_ = nullptr;
  ChartKey chartKey_;
};

}  // namespace

AdvancedReportView::AdvancedReportView(reactive::Page* page, QWidget* parent)
    : SampleView(QStringLiteral("AdvancedReportView"), parent), page_(page) {}

std::unique_ptr<SampleViewState> AdvancedReportView::createState() {
  return std::make_unique<AdvancedReportViewState>(page_);
}

QWidget* AdvancedReportView::openFilterSheet() {
  const auto controller = static_cast<AdvancedReportViewState&>(state()).controller;
  QWidget* window = this->window();
  const int width = window->width();
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("waterLeakageFilterSheet"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 40, 0, 0);
  layout->setSpacing(10);
  layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  const auto add = [&](const QString& caption, auto list, auto selection) {
    auto* dropdown = new WaterLeakageFilterDropdown(caption, width);
    dropdown->bind(controller, list, selection);
    layout->addWidget(dropdown, 0, Qt::AlignHCenter);
  };
  add(QStringLiteral("Vlt Value Type"), &Controller::vltValueTypeList, &Controller::selectedVltValueType);
  // Decided when the sheet opens: a change of the flag shows at the next opening.
  if (controller->companyDropdown)
    add(QStringLiteral("Company"), &Controller::companyList, &Controller::selectedCompany);
  add(QStringLiteral("Building"), &Controller::buildingList, &Controller::selectedBuilding);
  add(QStringLiteral("Building Tower"), &Controller::buildingTowerList, &Controller::selectedBuildingTower);
  add(QStringLiteral("Building Floor"), &Controller::buildingFloorList, &Controller::selectedBuildingFloor);
  add(QStringLiteral("Building Office"), &Controller::buildingOfficeList, &Controller::selectedBuildingOffice);
  add(QStringLiteral("Device"), &Controller::deviceList, &Controller::selectedDevice);
  ui::BottomSheet::open(window, content, kFilterSheetShare);
  return content;
}
