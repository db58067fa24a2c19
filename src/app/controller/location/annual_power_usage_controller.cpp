/*
 * Keeps an annual usage table in step with three selections. onInit subscribes to them before it
 * asks for the filter, so the defaults chosen from the filter already start loadData. Each request
 * takes a number from one counter, and its outcome counts only while that number is the latest.
 */
#include "app/controller/location/annual_power_usage_controller.h"

#include <QPointer>

#include "app/controller/location/selection_id.h"
#include "app/controller/location/usage_filter.h"
#include "app/controller/shared/load_status.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/location/annual_power_usage_repository.h"

AnnualPowerUsageController::AnnualPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository)
    : repository(std::move(repository)) {}

void AnnualPowerUsageController::onInit() {
  BaseController::onInit();
  selectedBuilding.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedValueType.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  selectedYear.subscribe(this, [this](const auto&) { startDetached(loadData()); });
  startDetached(getFilter());
}

QCoro::Task<> AnnualPowerUsageController::getFilter() {
  const std::optional<AnnualPowerUsageFilterModel> filter =
      co_await usageFilterOf(this, repository, &AnnualPowerUsageRepository::getAnnualPowerUsageFilter);
  if (!filter) co_return;
  // The controller is alive from here on: nothing below waits.
  const auto first = [](const auto& list) { return list.at(0); };
  fillUsageOptions(userBuildingsList, selectedBuilding, filter->userBuildingsList, first);
  fillUsageOptions(valueTypesList, selectedValueType, filter->valueTypesList, first);
  // For the years 2021, 2022, 2023 this picks 2023, whereas the other two lists start at their
  // first entry.
  fillUsageOptions(yearList, selectedYear, filter->yearList, [](const auto& list) { return list.at(list.size() - 1); });
}

QCoro::Task<> AnnualPowerUsageController::loadData() {
  QPointer<AnnualPowerUsageController> self(this);
  qint64 building = 0;
  qint64 valueType = 0;
  qint64 year = 0;
  try {
    building = selectionId(selectedBuilding.get() ? &selectedBuilding.get()->buildingId : nullptr);
    valueType = selectionId(selectedValueType.get() ? &selectedValueType.get()->id : nullptr);
    year = selectionId(selectedYear.get() ? &selectedYear.get()->id : nullptr);
  } catch (const std::exception& failure) {
    status = Status::error(LoadStatus::errorOf(failure).message);
    co_return;
  }
  // Leaves before the counter is raised, so a request still under way may yet show its reply.
  if (building == 0 || valueType == 0 || year == 0) co_return;
  // If two quick changes take numbers 4 and 5, reply 4 is dropped whether it arrives before or
  // after reply 5.
  const quint64 request = ++latestRequest_;
  status = Status::loading();
  // This reference keeps the repository alive through the wait, even if the controller is deleted
  // meanwhile.
  const auto source = repository;
  try {
    auto model =
        std::make_shared<AnnualPowerUsageModel>(co_await source->getAnnualPowerUsage(building, valueType, year));
    // A reply to an earlier request, or to a controller that is gone, changes nothing.
    if (!self || request != latestRequest_) co_return;
    const Status answered = usageReportStatus<Status>(model);
    // Only a success replaces the table, and it does so before the status changes, so readers of
    // the status find the matching table.
    if (answered.isSuccess()) annualPowerUsageModel = model;
    status = answered;
  } catch (const std::exception& failure) {
    // A late failure must pass the same test, or it would cover the status of a newer request.
    if (self && request == latestRequest_) status = Status::error(LoadStatus::errorOf(failure).message);
  }
}
