/*
 * Builds the monthly usage report screen around a controller found in the shared container. The
 * filter dropdowns, the report rows and the screen state all use that controller, so a choice made
 * in a dropdown is what openDeviceChart() later reads. make() puts together the bar, the filters
 * and the rows once, and a subscription to the controller's status then refreshes title and rows
 * through showStatus(). In alert mode there are no filters, and a device's chart is asked for by
 * the alert's id instead of by building and months.
 */
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/view/location/usage_report_state.h"
#include "app/ui/view/location/usage_view_parts.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_rows_view.h"
#include "app/ui/widget/usage_filter_dropdown.h"
#include "navigation/routes.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/page.h"
#include "reactive/status_panel.h"

// File-local, named apart: unity batches put this file beside the other usage view.
namespace monthly_usage_view {
namespace {

std::shared_ptr<MonthlyPowerUsageController> monthlyController() {
  return reactive::Container::instance().find<MonthlyPowerUsageController>();
}

// Like the four dropdowns after it, this one only names itself and binds to a list and a selection
// of the controller, with a function that gives each item's label.
class UserBuildingsFilterDropdown : public UsageFilterDropdown {
 public:
  UserBuildingsFilterDropdown() {
    setObjectName(QStringLiteral("userBuildingsFilterDropdown"));
    bind(monthlyController(), &MonthlyPowerUsageController::userBuildingsList,
         &MonthlyPowerUsageController::selectedBuilding, [](const UserBuildingsList& b) { return b.buildingName; });
  }
};

class MonthFilterDropdown1 : public UsageFilterDropdown {
 public:
  MonthFilterDropdown1() {
    setObjectName(QStringLiteral("monthFilterDropdown1"));
    bind(monthlyController(), &MonthlyPowerUsageController::monthList1, &MonthlyPowerUsageController::selectedMonth1,
         [](const MonthList& m) { return m.name; });
  }
};

class YearFilterDropdown1 : public UsageFilterDropdown {
 public:
  YearFilterDropdown1() {
    setObjectName(QStringLiteral("yearFilterDropdown1"));
    // Years have no separate name here: the id itself is the label.
    bind(monthlyController(), &MonthlyPowerUsageController::yearList1, &MonthlyPowerUsageController::selectedYear1,
         [](const YearList& y) { return y.id; });
  }
};

class MonthFilterDropdown2 : public UsageFilterDropdown {
 public:
  MonthFilterDropdown2() {
    setObjectName(QStringLiteral("monthFilterDropdown2"));
    bind(monthlyController(), &MonthlyPowerUsageController::monthList2, &MonthlyPowerUsageController::selectedMonth2,
         [](const MonthList& m) { return m.name; });
  }
};

class YearFilterDropdown2 : public UsageFilterDropdown {
 public:
  YearFilterDropdown2() {
    setObjectName(QStringLiteral("yearFilterDropdown2"));
    bind(monthlyController(), &MonthlyPowerUsageController::yearList2, &MonthlyPowerUsageController::selectedYear2,
         [](const YearList& y) { return y.id; });
  }
};

// Finds the first entry with this text key, or null. The pointer leads into `row` and is valid
// only as long as the row is neither changed nor destroyed.
const boxstore::Value* entryOf(const boxstore::Map& row, QLatin1String key) {
  for (const auto& [k, value] : row)
    if (k.kind() == boxstore::Value::Kind::Text && k.toText() == key) return &value;
  return nullptr;
}

// A text that holds a whole number; anything else, or nothing, gives 0.
qint64 integerOf(const boxstore::Value* value) {
  // The value must be of the text kind: " 42 " gives 42, but "4.2", "abc" and a value stored as a
  // number all give 0.
  if (!value || value->kind() != boxstore::Value::Kind::Text) return 0;
  bool ok = false;
  const qint64 number = value->toText().trimmed().toLongLong(&ok, 10);
  return ok ? number : 0;
}

// Takes a pointer so that two cases fall together: null when nothing is selected, and an empty
// optional when the selected item has no id. Both give 0, as does a text that is not a whole
// number.
qint64 selectedId(const std::optional<QString>* id) {
  if (!id || !*id) return 0;
  bool ok = false;
  const qint64 number = (*id)->trimmed().toLongLong(&ok, 10);
  return ok ? number : 0;
}

// The daily chart of a card's device, with the alert or the chosen months.
void openDeviceChart(const MonthlyPowerUsageController& c, const boxstore::Map& row) {
  DailyComparisonRequest request;
  request.deviceId = integerOf(entryOf(row, QLatin1String("device_id")));
  // The request carries either the alert id or the filter choices, never both; the fields of the
  // other case keep their defaults.
  if (c.isAlertMode()) {
    request.notificationAlertId = c.notificationAlertId;
  } else {
    request.building = selectedId(c.selectedBuilding() ? &c.selectedBuilding()->buildingId : nullptr);
    request.month1 = selectedId(c.selectedMonth1() ? &c.selectedMonth1()->id : nullptr);
    request.year1 = selectedId(c.selectedYear1() ? &c.selectedYear1()->id : nullptr);
    request.month2 = selectedId(c.selectedMonth2() ? &c.selectedMonth2()->id : nullptr);
    request.year2 = selectedId(c.selectedYear2() ? &c.selectedYear2()->id : nullptr);
  }
  if (reactive::Navigator* navigator = appNavigator()) navigator->push(new DailyComparisionChart(request));
}

// What a device card shows: the device name as title, the percentage differences under it,
// the rest (but the device's id and name) when opened; in alert mode flagged devices in red.
ReportRowsView::Rules monthlyRules(const std::shared_ptr<MonthlyPowerUsageController>& controller) {
  ReportRowsView::Rules rules;
  rules.title = [](const boxstore::Map& row, const QStringList& texts) {
    // `texts` runs parallel to `row`, so the index of the matching key also finds its text. A row
    // without the key gets an empty title.
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i].first.kind() == boxstore::Value::Kind::Text && row[i].first.toText() == QLatin1String("device_name"))
        return texts[qsizetype(i)];
    return QString();
  };
  // Shared by the two rules below, so that an entry shown as a subtitle cannot appear in the body
  // as well. Case is ignored: "Percentage_Diff_1" is a subtitle key.
  const auto isSubtitle = [](const QString& key) { return key.toLower().contains(QLatin1String("percentage_diff")); };
  rules.isSubtitleKey = isSubtitle;
  rules.isBodyEntry = [isSubtitle](int, const QString& key) {
    return !isSubtitle(key) && key != QLatin1String("device_id") && key != QLatin1String("device_name");
  };
  rules.columns = usageFieldColumns();
  rules.framed = true;
  // Read once here, so the rules keep the mode the controller had when the view was built.
  const bool alertMode = controller->isAlertMode();
  rules.isFlagged = [alertMode](const boxstore::Map& row) {
    const boxstore::Value* flag = entryOf(row, QLatin1String("higer_percentage_flag"));
    // Only a true value of the boolean kind flags a card; a missing entry does not.
    return alertMode && flag && *flag == boxstore::Value(true);
  };
  // The rules hold the controller weakly, so they do not keep it alive; once it is gone, opening a
  // chart does nothing.
  const std::weak_ptr<MonthlyPowerUsageController> weak = controller;
  rules.openChart = [weak](const boxstore::Map& row) {
    if (const auto c = weak.lock()) openDeviceChart(*c, row);
  };
  // Hidden from display only: the entry stays in the row, where openDeviceChart() reads it.
  rules.hiddenColumns = {QStringLiteral("device_id")};
  rules.searchLabel = {};
  return rules;
}

class MonthlyPowerUsageViewState : public UsageReportState {
 public:
  void initState() override {
    SampleViewState::initState();
    controller_ = monthlyController();
  }

 private:
  // Needs controller_, so initState() has to come first. The search text, the grid choice and the
  // filter panel's state are kept in the controller, and the widgets made here start from them.
  void make() override {
    auto* view = static_cast<MonthlyPowerUsageView*>(&widget());
    const bool alertMode = controller_->isAlertMode();
    appBar_ = new AppBar(locationReportingTitle(), view->page(), !alertMode && showsUsageDrawer(view));
    // The action holds its own reference to the controller and does not go through this state
    // object.
    addUsageSyncAction(appBar_, [c = controller_] { startDetached(c->loadData()); });

    // Stays null in alert mode, and the screen is then made without a filter panel.
    FilterPanel* panel = nullptr;
    if (!alertMode) {
      auto* filters = new QWidget;
      auto* filterLayout = new QVBoxLayout(filters);
      filterLayout->addWidget(new UserBuildingsFilterDropdown);
      auto* months = new QHBoxLayout;
      months->addStretch(1);
      months->addWidget(new MonthFilterDropdown1);
      months->addStretch(1);
      months->addWidget(new YearFilterDropdown1);
      months->addStretch(1);
      months->addWidget(new QLabel(QStringLiteral("|")));
      months->addStretch(1);
      months->addWidget(new MonthFilterDropdown2);
      months->addStretch(1);
      months->addWidget(new YearFilterDropdown2);
      months->addStretch(1);
      filterLayout->addLayout(months);
      // Starts from the controller's stored state and writes each change back to it.
      panel = makeUsageFilterPanel(QStringLiteral("Filters"), filters, controller_->isFilterExpanded, view,
                                   [c = controller_](bool expanded) { c->isFilterExpanded = expanded; });
    }

    title_ = new QLabel;
    toggle_ = new QToolButton;
    toggle_->setIconSize(QSize(24, 24));
    rows_ = new ReportRowsView(monthlyRules(controller_));
    // Restored before the change signal is connected below, so setting it does not write back to
    // the controller.
    rows_->setSearchText(controller_->searchText);
    status_ = makeUsageReportPanel(QStringLiteral("monthly"), title_, toggle_, rows_);
    root_ = makeUsageScreen(QStringLiteral("monthlyPowerUsage"), appBar_, panel, status_);
    // The controller's flag changes first, then rows and button are drawn from it, so the two
    // cannot drift apart.
    QObject::connect(toggle_, &QToolButton::clicked, root_, [this] {
      controller_->isGridView = !controller_->isGridView;
      showUsageViewKind(rows_, toggle_, controller_->isGridView);
    });
    QObject::connect(rows_, &ReportRowsView::searchTextChanged, root_,
                     [c = controller_](const QString& text) { c->searchText = text; });

    showUsageViewKind(rows_, toggle_, controller_->isGridView);
    // `root_` is the context of the subscription, as it is for the two connections above.
    controller_->status.subscribe(root_, [this](const auto&) { showStatus(); });
    // Shows the status the controller already has, which may come from a load before this view was
    // built.
    showStatus();
  }

  void showStatus() {
    const MonthlyPowerUsageController::Status& status = controller_->status();
    // Two checks on the value: that there is one, and that what it holds is not null. In other
    // states the former title and rows stay as they are.
    if (status.isSuccess() && status.value && *status.value) {
      showUsageTitle(title_, (*status.value)->title);
      rows_->setRows((*status.value)->tableData);
    }
    // The panel gets every status, after the rows are filled, so a success is shown with its own
    // data.
    status_->showStatus(status);
  }

  std::shared_ptr<MonthlyPowerUsageController> controller_;
};

}  // namespace
}  // namespace monthly_usage_view

MonthlyPowerUsageView::MonthlyPowerUsageView(reactive::Page* page, QWidget* parent)
    : SampleView(QStringLiteral("MonthlyPowerUsageView"), parent), page_(page) {
  setObjectName(QStringLiteral("monthlyPowerUsageView"));
}

// changeEvent() casts the state to UsageReportState without a check, so whatever is returned here
// must derive from it.
std::unique_ptr<SampleViewState> MonthlyPowerUsageView::createState() {
  return std::make_unique<monthly_usage_view::MonthlyPowerUsageViewState>();
}

void MonthlyPowerUsageView::changeEvent(QEvent* event) {
  SampleView::changeEvent(event);
  // A change of language or of layout direction updates the existing state; the view is not
  // created anew.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
    static_cast<UsageReportState&>(state()).retranslate();
}
