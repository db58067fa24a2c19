/*
 * Drives the monthly comparison in one of two modes chosen in onInit. With an alert id it sends a
 * single request for that alert; otherwise it works out default months, subscribes to the five
 * selections and loads the filter options. Filling those options sets the selections, whose
 * changes lead through loadData to request(). Both modes end in request(), which numbers its calls
 * so that late replies cannot overwrite newer ones.
 */
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"

#include <QLocale>
#include <QPointer>

#include "app/controller/location/selection_id.h"
#include "app/controller/location/usage_filter.h"
#include "app/controller/shared/load_status.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/location/annual_power_usage_repository.h"

namespace {

// English whatever the device's locale, because the result is compared with the names in the
// server's month list.
QString usageMonthName(int month) { return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat); }

// The first entry whose field equals `wanted`, else the last.
template <class T, class Field>
std::shared_ptr<T> usageMatchOrLast(const reactive::List<std::shared_ptr<T>>& list, Field field,
                                    const QString& wanted) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if ((*list.at(i)).*field == wanted) return list.at(i);
  // Needs a non-empty list; fillUsageOptions ensures that by returning before it calls the picker
  // when there are no options.
  return list.at(list.size() - 1);
}

}  // namespace

MonthlyPowerUsageController::MonthlyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository,
                                                         QVariantMap arguments, Clock today)
    : repository(std::move(repository)), arguments_(std::move(arguments)), today_(std::move(today)) {
  if (!today_) today_ = [] { return QDate::currentDate(); };
}

void MonthlyPowerUsageController::onInit() {
  BaseController::onInit();
  const QVariant alertId = arguments_.value(QStringLiteral("notificationAlertId"));
  // A missing or null argument leaves the id at 0, which isAlertMode() reads as filter mode.
  if (alertId.isValid() && !alertId.isNull()) notificationAlertId = alertId.toLongLong();
  if (isAlertMode()) {
    startDetached(loadDataNotification());
    return;
  }
  calculateMonthsAndYearsFromCurrentDate();
  // Subscribed before getFilter() starts, so the selections it makes reach loadData.
  selectedBuilding.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedMonth1.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedYear1.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedMonth2.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedYear2.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  startDetached(getFilter());
}

void MonthlyPowerUsageController::calculateMonthsAndYearsFromCurrentDate() {
  const QDate today = today_();
  // The month before this one, and the one before that, by calendar month only.
  const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
  // In January 2024, first is 1 December 2023 and second 1 November 2023, so each default year is
  // taken from its own date.
  const QDate second = first.addMonths(-1);
  defaultMonth1 = usageMonthName(first.month());
  defaultYear1 = QString::number(first.year());
  defaultMonth2 = usageMonthName(second.month());
  defaultYear2 = QString::number(second.year());
}

QCoro::Task<> MonthlyPowerUsageController::getFilter() {
  const std::optional<MonthlyPowerUsageFilterModel> filter =
      co_await usageFilterOf(this, repository, &AnnualPowerUsageRepository::getMonthlyPowerUsageFilter);
  if (!filter) co_return;
  // The controller is alive from here on: nothing below waits.
  fillUsageOptions(userBuildingsList, selectedBuilding, filter->userBuildingsList,
                   [](const auto& list) { return list.at(0); });
  // The returned picker holds its own copy of the wanted name; a default missing from the options
  // selects the last entry.
  const auto month = [](const QString& wanted) {
    return [wanted](const auto& list) { return usageMatchOrLast(list, &MonthList::name, wanted); };
  };
  const auto year = [](const QString& wanted) {
    return [wanted](const auto& list) { return usageMatchOrLast(list, &YearList::id, wanted); };
  };
  fillUsageOptions(monthList1, selectedMonth1, filter->monthList, month(defaultMonth1));
  fillUsageOptions(monthList2, selectedMonth2, filter->monthList, month(defaultMonth2));
  fillUsageOptions(yearList1, selectedYear1, filter->yearList, year(defaultYear1));
  fillUsageOptions(yearList2, selectedYear2, filter->yearList, year(defaultYear2));
}

QCoro::Task<> MonthlyPowerUsageController::loadData() {
  qint64 building = 0, month1 = 0, year1 = 0, month2 = 0, year2 = 0;
  try {
    building = selectionId(selectedBuilding.get() ? &selectedBuilding.get()->buildingId : nullptr);
    month1 = selectionId(selectedMonth1.get() ? &selectedMonth1.get()->id : nullptr);
    year1 = selectionId(selectedYear1.get() ? &selectedYear1.get()->id : nullptr);
    month2 = selectionId(selectedMonth2.get() ? &selectedMonth2.get()->id : nullptr);
    year2 = selectionId(selectedYear2.get() ? &selectedYear2.get()->id : nullptr);
  } catch (const std::exception& failure) {
    status = Status::error(LoadStatus::errorOf(failure).message);
    co_return;
  }
  // A 0 marks a selection not made yet, as while getFilter() is still filling them one by one; the
  // status then stays as it was.
  if (building == 0 || month1 == 0 || year1 == 0 || month2 == 0 || year2 == 0) co_return;
  co_await request(building, month1, year1, month2, year2, 0);
}

QCoro::Task<> MonthlyPowerUsageController::loadDataNotification() {
  co_await request(0, 0, 0, 0, 0, notificationAlertId);
}

QCoro::Task<> MonthlyPowerUsageController::request(qint64 building, qint64 month1, qint64 year1, qint64 month2,
                                                   qint64 year2, qint64 alertId) {
  QPointer<MonthlyPowerUsageController> self(this);
  // If call 5 is still waiting when call 6 starts, latestRequest_ is 6 and the reply to 5 is
  // dropped, whichever arrives first.
  const quint64 request = ++latestRequest_;
  status = Status::loading();
  const auto source = repository;
  try {
    auto model = std::make_shared<MonthlyPowerUsageModel>(
        co_await source->getMonthlyPowerUsage(building, 0, 0, month1, month2, alertId, year1, year2));
    // A reply to an earlier request, or to a controller that is gone, changes nothing.
    if (!self || request != latestRequest_) co_return;
    const Status answered = usageReportStatus<Status>(model);
    // Set before the status, so code reacting to success finds the new model; an empty or failed
    // report keeps the previous one.
    if (answered.isSuccess()) monthlyPowerUsageModel = model;
    status = answered;
  } catch (const std::exception& failure) {
    // The failure of an overtaken request is ignored too, so it cannot replace a newer status.
    if (self && request == latestRequest_) status = Status::error(LoadStatus::errorOf(failure).message);
  }
}
