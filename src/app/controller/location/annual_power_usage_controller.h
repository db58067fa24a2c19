#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/user_buildings_list.h"
#include "app/data/model/location/value_types_list.h"
#include "app/data/model/location/year_list.h"
#include "reactive/list.h"
#include "reactive/status.h"
#include "reactive/value.h"

class AnnualPowerUsageRepository;

// The annual table of a building, a value type and a year. Every change of a selection asks
// for the table again; only the reply to the latest request is shown.
class AnnualPowerUsageController : public BaseController {
  Q_OBJECT
 public:
  using Status = reactive::Status<std::shared_ptr<AnnualPowerUsageModel>>;

  explicit AnnualPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository);

  // Fills the lists and selects the first building and value type and the last year; a failure
  // shows its text.
  QCoro::Task<> getFilter();
  // Requests the table of the current selections; nothing while one is missing.
  QCoro::Task<> loadData();

  reactive::Value<Status> status;
  std::shared_ptr<AnnualPowerUsageRepository> repository;
  reactive::Value<std::shared_ptr<AnnualPowerUsageModel>> annualPowerUsageModel;
  reactive::List<std::shared_ptr<UserBuildingsList>> userBuildingsList;
  reactive::Value<std::shared_ptr<UserBuildingsList>> selectedBuilding;
  reactive::List<std::shared_ptr<ValueTypesList>> valueTypesList;
  reactive::Value<std::shared_ptr<ValueTypesList>> selectedValueType;
  reactive::List<std::shared_ptr<YearList>> yearList;
  reactive::Value<std::shared_ptr<YearList>> selectedYear;
  QString searchText;
  bool isGridView = false;
  bool isFilterExpanded = false;

 protected:
  void onInit() override;

 private:
  quint64 latestRequest_ = 0;
};
