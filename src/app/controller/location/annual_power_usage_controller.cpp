#include "app/controller/location/annual_power_usage_controller.h"

#include <QPointer>

#include "app/controller/location/selection_id.h"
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
  QPointer<AnnualPowerUsageController> self(this);
  const auto source = repository;
  AnnualPowerUsageFilterModel filter;
  try {
    filter = co_await source->getAnnualPowerUsageFilter();
  } catch (const std::exception& failure) {
    // Without lists no table can be asked for: say why instead of loading for good.
    if (self) status = Status::error(LoadStatus::errorOf(failure).message);
    co_return;
  }
  if (!self) co_return;
  // The controller is alive from here on: nothing below waits.
  if (filter.userBuildingsList && !filter.userBuildingsList->isEmpty()) {
    userBuildingsList.update([&](auto& list) { list.append(*filter.userBuildingsList); });
    selectedBuilding = userBuildingsList.at(0);
  }
  if (filter.valueTypesList && !filter.valueTypesList->isEmpty()) {
    valueTypesList.update([&](auto& list) { list.append(*filter.valueTypesList); });
    selectedValueType = valueTypesList.at(0);
  }
  if (filter.yearList && !filter.yearList->isEmpty()) {
    yearList.update([&](auto& list) { list.append(*filter.yearList); });
    selectedYear = yearList.at(yearList.size() - 1);
  }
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
  if (building == 0 || valueType == 0 || year == 0) co_return;
  const quint64 request = ++latestRequest_;
  status = Status::loading();
  const auto source = repository;
  try {
    auto model =
        std::make_shared<AnnualPowerUsageModel>(co_await source->getAnnualPowerUsage(building, valueType, year));
    // A reply to an earlier request, or to a controller that is gone, changes nothing.
    if (!self || request != latestRequest_) co_return;
    if (!model->status) {
      status = Status::error(QStringLiteral("Status Failed"));
    } else if (model->tableData.isEmpty()) {
      status = Status::empty();
    } else {
      annualPowerUsageModel = model;
      status = Status::success(model);
    }
  } catch (const std::exception& failure) {
    if (self && request == latestRequest_) status = Status::error(LoadStatus::errorOf(failure).message);
  }
}
