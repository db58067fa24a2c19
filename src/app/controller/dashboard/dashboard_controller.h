#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/constants/space_type.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/dashboard/distribution_energy_report_model.h"
#include "app/data/model/dashboard/meter_usage_data.h"
#include "app/data/model/dashboard/purpose.h"
#include "app/data/model/dashboard/three_year_report_model.h"
#include "app/data/model/location/building.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/model/location/floor.h"
#include "app/data/model/location/property.h"
#include "app/data/model/location/room.h"
#include "app/data/model/location/space_device.h"
#include "app/data/model/location/tower.h"
#include "app/data/model/location/year_list.h"
#include "reactive/list.h"
#include "reactive/value.h"

class BuildingMapRepository;

// The interactive dashboard's state: the building filter cascade (building, property, tower,
// floor, room), the two purpose filters, the year, the seven reports and the meters of the
// details dialog. Id 0 means nothing is chosen at a level and is never sent.
//
// Requests are never cancelled; a reply overtaken by a newer request is dropped: a level list
// whose parent selection changed meanwhile, a report whose loader sent again, a device list
// after a newer Details or after another id was chosen at a level.
class DashboardController : public BaseController {
  Q_OBJECT
 public:
  explicit DashboardController(std::shared_ptr<BuildingMapRepository> repository);

  std::shared_ptr<BuildingMapRepository> repository;

  reactive::Value<std::optional<ThreeYearReportModel>> threeYearReport1;
  reactive::Value<std::optional<ThreeYearReportModel>> threeYearReport2;
  reactive::Value<std::optional<ThreeYearReportModel>> threeYearReport3;
  reactive::Value<std::optional<AnnualEnergyReportModel>> annualEnergyReport;
  reactive::Value<std::optional<MeterUsageData>> metersPeriodReport;
  reactive::Value<std::optional<DistributionEnergyReportModel>> distributionEnergyReport;
  reactive::Value<std::optional<DistributionEnergyReportModel>> distributionGeneralReport;
  reactive::List<YearList> yearList;
  reactive::Value<YearList> selectedYear;
  reactive::List<Building> buildingList;
  reactive::Value<Building> selectedBuilding;
  reactive::Value<BuildingStructure> buildingStructure;
  reactive::List<Property> propertyList;
  reactive::Value<Property> selectedProperty;
  reactive::List<Tower> towerList;
  reactive::Value<Tower> selectedTower;
  reactive::List<Floor> floorList;
  reactive::Value<Floor> selectedFloor;
  reactive::List<Room> roomList;
  reactive::Value<Room> selectedRoom;
  reactive::List<Purpose> buildingPartList;
  reactive::Value<Purpose> selectedBuildingPart;
  reactive::List<Purpose> generalDistributionList;
  reactive::Value<Purpose> selectedGeneralDistribution;
  reactive::List<Device> deviceList;
  // One map per device reply; at most one, since an overtaken reply is dropped.
  reactive::List<SpaceDevice::Groups> groupedDevices;
  reactive::Value<QString> logoUrl;
  // The level changed last; nothing reads it yet.
  SpaceType spaceLevel = SpaceType::none;

  // With a building chosen, requests the seven reports for the current choices.
  void onSubmit();
  // Empties the device lists and loads the meters of the deepest chosen level; nothing without one.
  void onDetail();
  // The colour of a level's icon and label; none, so the theme's own colour.
  std::optional<QColor> getColor(std::optional<SpaceType> level) const;

  // The report loaders: each sends nothing while no building is chosen.
  void getThreeYearReport1();
  void getThreeYearReport2();
  void getThreeYearReport3();
  void getAnnualEnergyReport();
  void getMetersPeriodReport();
  void getDistributionEnergyReport();
  void getDistributionGeneralReport();

  // The selected year's id as a whole number; the current local year without one.
  qint64 requestYear() const;

 protected:
  void onInit() override;

 private:
  enum Level { kBuilding, kProperty, kTower, kFloor, kRoom, kBuildingPart, kLevelCount };
  enum Report {
    kThreeYear1,
    kThreeYear2,
    kThreeYear3,
    kAnnual,
    kMeters,
    kDistributionEnergy,
    kDistributionGeneral,
    kReportCount
  };

  QCoro::Task<> start();
  QCoro::Task<> getBuildingPartList();
  QCoro::Task<> getYears();
  QCoro::Task<> getGeneralDistributionList(qint64 buildingPartId);
  QCoro::Task<> getBuildingStructure(qint64 buildingId);
  QCoro::Task<> getProperties(qint64 buildingId);
  QCoro::Task<> getTowers(qint64 buildingId, qint64 propertyId);
  QCoro::Task<> getFloors(qint64 buildingId, qint64 towerId, qint64 propertyId);
  QCoro::Task<> getRooms(qint64 buildingId, qint64 towerId, qint64 floorId, qint64 propertyId);
  QCoro::Task<> getDevices(std::function<QCoro::Task<SpaceDevice>()> request);
  template <class Model>
  QCoro::Task<> loadReport(Report report, reactive::Value<std::optional<Model>>& result,
                           std::function<QCoro::Task<Model>()> request, std::function<bool(const Model&)> accepted);
  void getThreeYearReport(Report report, reactive::Value<std::optional<ThreeYearReportModel>>& result,
                          const QString& purposeId);

  void onBuildingChanged();
  void onPropertyChanged();
  void onTowerChanged();
  void onFloorChanged();
  void onRoomChanged();
  void onBuildingPartChanged();
  void onYearChanged();
  void levelChosen(Level level, qint64 id);
  void clearDevices();
  void addDevices(const SpaceDevice& spaceDevice);

  std::array<quint64, kLevelCount> levelGeneration_{};
  std::array<quint64, kReportCount> reportGeneration_{};
  std::array<qint64, kBuildingPart> chosenLevelId_{};
  quint64 detailGeneration_ = 0;
  std::optional<QString> handledYearId_;
};
