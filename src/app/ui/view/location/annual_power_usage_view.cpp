/*
 * Shows a yearly usage report, with a filter panel and the report's rows below an app bar. The
 * view makes a state object, which looks up the controller, builds the widgets and then follows
 * the controller's status. Search text, the panel's open state and the choice of grid or cards are
 * written back to the controller, and building the widgets reads them from there. The controller
 * therefore has to be fetched before the widgets are built.
 */
#include "app/ui/view/location/annual_power_usage_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/location/usage_report_state.h"
#include "app/ui/view/location/usage_view_parts.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_rows_view.h"
#include "app/ui/widget/usage_filter_dropdown.h"
#include "reactive/container.h"
#include "reactive/page.h"
#include "reactive/status_panel.h"

// File-local, named apart: unity batches put this file beside the other usage view.
namespace annual_usage_view {
namespace {

std::shared_ptr<AnnualPowerUsageController> annualController() {
  return reactive::Container::instance().find<AnnualPowerUsageController>();
}

// bind() is given the controller's list, its selected entry and a function that makes an entry's
// text; the two dropdowns below follow the same pattern with other members.
class UserBuildingsFilterDropdown : public UsageFilterDropdown {
 public:
  UserBuildingsFilterDropdown() : UsageFilterDropdown(true) {
    setObjectName(QStringLiteral("userBuildingsFilterDropdown"));
    bind(annualController(), &AnnualPowerUsageController::userBuildingsList,
         &AnnualPowerUsageController::selectedBuilding, [](const UserBuildingsList& b) { return b.buildingName; });
  }
};

class ValueTypesFilterDropdown : public UsageFilterDropdown {
 public:
  ValueTypesFilterDropdown() : UsageFilterDropdown(true) {
    setObjectName(QStringLiteral("valueTypesFilterDropdown"));
    bind(annualController(), &AnnualPowerUsageController::valueTypesList,
         &AnnualPowerUsageController::selectedValueType, [](const ValueTypesList& v) { return v.vltTitle; });
  }
};

class YearFilterDropdown : public UsageFilterDropdown {
 public:
  YearFilterDropdown() : UsageFilterDropdown(true) {
    setObjectName(QStringLiteral("yearFilterDropdown"));
    bind(annualController(), &AnnualPowerUsageController::yearList, &AnnualPowerUsageController::selectedYear,
         [](const YearList& y) { return y.id; });
  }
};

// What an annual card shows: the first value as title, the meter, projected and percentage
// entries under it, the rest when opened.
ReportRowsView::Rules annualRules() {
  ReportRowsView::Rules rules;
  // Matches a part of the key in any letter case, so "Meter No" and "PROJECTED" both count.
  rules.isSubtitleKey = [](const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("meter")) || lower.contains(QLatin1String("projected")) ||
           lower.contains(QLatin1String("percentage"));
  };
  rules.columns = usageFieldColumns();
  return rules;
}

class AnnualPowerUsageViewState : public UsageReportState {
 public:
  void initState() override {
    SampleViewState::initState();
    controller_ = annualController();
  }

  void dispose() override {
    // The search field goes first, so its last edits reach no one. Only its text: the style
    // sheet watches the field's end through a connection of its own.
    if (rows_) QObject::disconnect(rows_->searchField(), &QLineEdit::textChanged, nullptr, nullptr);
    SampleViewState::dispose();
  }

 private:
  void make() override {
    // The cast holds because createState() of that very class is what makes this state.
    auto* view = static_cast<AnnualPowerUsageView*>(&widget());
    appBar_ = new AppBar(locationReportingTitle(), view->page(), showsUsageDrawer(view));
    // The callback holds its own shared pointer instead of this, so it keeps the controller alive
    // as long as the callback exists.
    addUsageSyncAction(appBar_, [c = controller_] { startDetached(c->loadData()); });

    auto* filters = new QWidget;
    auto* filterLayout = new QVBoxLayout(filters);
    filterLayout->addWidget(new UserBuildingsFilterDropdown);
    auto* pair = new QHBoxLayout;
    pair->addStretch(1);
    pair->addWidget(new ValueTypesFilterDropdown);
    pair->addStretch(1);
    pair->addWidget(new YearFilterDropdown);
    pair->addStretch(1);
    filterLayout->addLayout(pair);
    FilterPanel* panel =
        makeUsageFilterPanel(QStringLiteral("Filter Options"), filters, controller_->isFilterExpanded, view,
                             [c = controller_](bool expanded) { c->isFilterExpanded = expanded; });

    title_ = new QLabel;
    toggle_ = new QToolButton;
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rows_ = new ReportRowsView(annualRules());
    // The kept search text is put back before the connection below is made, so restoring it does
    // not run the handler that writes to the controller.
    rows_->setSearchText(controller_->searchText);
    status_ = makeUsageReportPanel(QStringLiteral("annual"), title_, toggle_, rows_);
    root_ = makeUsageScreen(QStringLiteral("annualPowerUsage"), appBar_, panel, status_);
    QObject::connect(toggle_, &QToolButton::clicked, root_, [this] { toggleView(); });
    QObject::connect(rows_, &ReportRowsView::searchTextChanged, root_,
                     [c = controller_](const QString& text) { c->searchText = text; });

    showViewKind();
    // Subscribing is followed by a direct call, so a report that is already loaded appears at
    // once.
    controller_->status.subscribe(root_, [this](const auto&) { showStatus(); });
    showStatus();
  }

  // A success may carry no value or a null one, so both are tested before use. In any other status
  // the old title and rows are left as they are, while the panel is told of every status.
  void showStatus() {
    const AnnualPowerUsageController::Status& status = controller_->status();
    if (status.isSuccess() && status.value && *status.value) {
      showUsageTitle(title_, (*status.value)->title);
      rows_->setRows((*status.value)->tableDataUpdated);
    }
    status_->showStatus(status);
  }

  void toggleView() {
    // The choice lives in the controller; the widgets are then set from it, as make() also does at
    // the start.
    controller_->isGridView = !controller_->isGridView;
    showViewKind();
  }

  void showViewKind() {
    const bool grid = controller_->isGridView;
    showUsageViewKind(rows_, toggle_, grid);
    // The button names the kind on show, not the one a click leads to.
    toggle_->setText(grid ? QStringLiteral("Grid View") : QStringLiteral("Card View"));
  }

  std::shared_ptr<AnnualPowerUsageController> controller_;
};

}  // namespace
}  // namespace annual_usage_view

AnnualPowerUsageView::AnnualPowerUsageView(reactive::Page* page, QWidget* parent)
    : SampleView(QStringLiteral("AnnualPowerUsageView"), parent), page_(page) {
  setObjectName(QStringLiteral("annualPowerUsageView"));
}

std::unique_ptr<SampleViewState> AnnualPowerUsageView::createState() {
  return std::make_unique<annual_usage_view::AnnualPowerUsageViewState>();
}

// The cast to UsageReportState relies on createState() making a state derived from it.
void AnnualPowerUsageView::changeEvent(QEvent* event) {
  SampleView::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
    static_cast<UsageReportState&>(state()).retranslate();
}
