#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>

#include "app/core/controller/base_controller.h"
#include "app/data/model/advanced_reporting/water_leakage_average_comparision_report_model.h"
#include "app/data/model/advanced_reporting/water_leakage_option.h"
#include "app/data/provider/advanced_reporting/advanced_report_service.h"
#include "reactive/list.h"
#include "reactive/status.h"
#include "reactive/value.h"

class AdvancedReportRepository;
class WaterLeakageOptionsModel;

// The water-leakage report: a cascade of seven option levels, each asked of the server for the
// choices above it and its first entry chosen, down to a data point, whose report is then shown.
class AdvancedReportingController : public BaseController {
  Q_OBJECT
 public:
  using Report = std::shared_ptr<WaterLeakageAverageComparisionReportModel>;
  template <class T>
  using Options = reactive::List<std::shared_ptr<T>>;
  template <class T>
  using Selection = reactive::Value<std::shared_ptr<T>>;

  explicit AdvancedReportingController(std::shared_ptr<AdvancedReportRepository> repository);

  // One options request for filterType and the current choices; applies the reply only while
  // both are still current. A failure or an empty level ends the cascade and says so in the
  // report area.
  QCoro::Task<> initOptions();
  // The report of the current choices; applied only while they are still current.
  QCoro::Task<> loadData();
  // Writes the chart's PNG whole as the one chart image and shares it; whether it was shared.
  static bool shareChartFile(const QByteArray& pngBytes);

  std::shared_ptr<AdvancedReportRepository> repository;
  QString filterType = QStringLiteral("init");
  bool companyDropdown = false;
  reactive::Value<Report> waterLeakageReport;
  Options<water_leakage::VltValueTypeList> vltValueTypeList;
  Selection<water_leakage::VltValueTypeList> selectedVltValueType;
  Options<water_leakage::CompanyList> companyList;
  Selection<water_leakage::CompanyList> selectedCompany;
  Options<water_leakage::BuildingList> buildingList;
  Selection<water_leakage::BuildingList> selectedBuilding;
  Options<water_leakage::BuildingTowerList> buildingTowerList;
  Selection<water_leakage::BuildingTowerList> selectedBuildingTower;
  Options<water_leakage::BuildingFloorList> buildingFloorList;
  Selection<water_leakage::BuildingFloorList> selectedBuildingFloor;
  Options<water_leakage::BuildingOfficeList> buildingOfficeList;
  Selection<water_leakage::BuildingOfficeList> selectedBuildingOffice;
  Options<water_leakage::DeviceList> deviceList;
  Selection<water_leakage::DeviceList> selectedDevice;
  reactive::Value<reactive::Status<Report>> status;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> start();
  // The options request; whether its reply filled a level.
  QCoro::Task<bool> requestOptions();
  bool applyOptions(const WaterLeakageOptionsModel& reply);
  // Empties the lists from level `from` (0 value types ... 6 data points) down.
  void clearLists(int from);
  // After a choice at a level: the next level's filter type, the lower lists emptied, and the
  // next request.
  void chosen(int level, const QString& nextFilterType);
  AdvancedReportService::OptionIds optionIds() const;
  AdvancedReportService::ReportIds reportIds() const;
};
