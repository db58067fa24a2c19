#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/location/month_list.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/user_buildings_list.h"
#include "app/data/model/location/year_list.h"
#include "reactive/list.h"
#include "reactive/status.h"
#include "reactive/value.h"

class AnnualPowerUsageRepository;

// The monthly comparison of a building's devices. In filter mode the user picks a building and
// two months, by default the previous month against the one before; every change asks again and
// only the reply to the latest request is shown. In alert mode (route argument
// "notificationAlertId") it shows the comparison the server keeps for that alert.
class MonthlyPowerUsageController : public BaseController {
  Q_OBJECT
 public:
  using Status = reactive::Status<std::shared_ptr<MonthlyPowerUsageModel>>;
  using Clock = std::function<QDate()>;

  // `today` defaults to the local date.
  MonthlyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository, QVariantMap arguments,
                              Clock today = {});

  QCoro::Task<> getFilter();
  QCoro::Task<> loadData();
  QCoro::Task<> loadDataNotification();
  void calculateMonthsAndYearsFromCurrentDate();
  bool isAlertMode() const { return notificationAlertId != 0; }

  reactive::Value<Status> status;
  std::shared_ptr<AnnualPowerUsageRepository> repository;
  reactive::Value<std::shared_ptr<MonthlyPowerUsageModel>> monthlyPowerUsageModel;
  reactive::List<std::shared_ptr<UserBuildingsList>> userBuildingsList;
  reactive::Value<std::shared_ptr<UserBuildingsList>> selectedBuilding;
  reactive::List<std::shared_ptr<MonthList>> monthList1;
  reactive::Value<std::shared_ptr<MonthList>> selectedMonth1;
  reactive::List<std::shared_ptr<YearList>> yearList1;
  reactive::Value<std::shared_ptr<YearList>> selectedYear1;
  reactive::List<std::shared_ptr<MonthList>> monthList2;
  reactive::Value<std::shared_ptr<MonthList>> selectedMonth2;
  reactive::List<std::shared_ptr<YearList>> yearList2;
  reactive::Value<std::shared_ptr<YearList>> selectedYear2;
  QString searchText;
  bool isGridView = false;
  bool isFilterExpanded = false;
  QString defaultMonth1 = QStringLiteral("0");
  QString defaultYear1 = QStringLiteral("0");
  QString defaultMonth2 = QStringLiteral("0");
  QString defaultYear2 = QStringLiteral("0");
  qint64 notificationAlertId = 0;

 protected:
  void onInit() override;

 private:
  // Shows a reply if it answers the latest request.
  QCoro::Task<> request(qint64 building, qint64 month1, qint64 year1, qint64 month2, qint64 year2, qint64 alertId);

  QVariantMap arguments_;
  Clock today_;
  quint64 latestRequest_ = 0;
};
