/*
 * Declares the service-backed implementation of IBuildingMapRepository. Callers get a task per
 * request and await it for the model, while the only member is the service pointer that the
 * operations copy. BaseRepository has to stay the first base, because Qt's moc needs the QObject
 * side first under multiple inheritance.
 */
#pragma once

#include <memory>

#include "app/core/repository/base_repository.h"
#include "app/data/interface/location/i_building_map_repository.h"

// A forward declaration is enough, since a shared_ptr to an incomplete type can be held and
// copied; the source file includes the full interface to call it.
class IBuildingMapService;

// Reads the building hierarchy through its service; caches nothing and keeps no state.
class BuildingMapRepository : public BaseRepository, public IBuildingMapRepository {
  Q_OBJECT
 public:
  // The pointer must not be null: the operations call through it without a check.
  explicit BuildingMapRepository(std::shared_ptr<IBuildingMapService> buildingMapService);

  // Default arguments are chosen by the static type of the caller's pointer. The ones in this
  // class apply only to calls made through BuildingMapRepository; calls through the interface use
  // those declared there, so keep both in step.
  QCoro::Task<BuildingListData> getBuildingMapList(qint64 isReport = 0) override;
  QCoro::Task<BuildingStructure> getBuildingStructure(qint64 buildingId, qint64 isReport = 0) override;
  QCoro::Task<ProperyInformation> getProperyInformation(qint64 buildingId) override;
  QCoro::Task<TowerInformation> getTowerInformation(qint64 buildingId, qint64 propertyId = 0) override;
  QCoro::Task<FloorInformation> getFloorInformation(qint64 buildingId, qint64 towerId, qint64 propertyId = 0) override;
  // Ids run from building down to floor, with the optional property last.
  QCoro::Task<RoomInformation> getRoomInformation(qint64 buildingId, qint64 towerId, qint64 floorId,
                                                  qint64 propertyId = 0) override;
  QCoro::Task<SpaceDevice> getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                qint64 generalDistributionId) override;
  QCoro::Task<SpaceDevice> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                 qint64 generalDistributionId) override;
  QCoro::Task<SpaceDevice> getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId = 0,
                                              qint64 generalDistributionId = 0, qint64 typeAccumulated = 0) override;
  QCoro::Task<BuildingInformation> getBuildingMapInfo(qint64 id) override;
  QCoro::Task<Device> getSpaceDevice(qint64 dpId) override;

  // This and the next two lists throw transport errors as the service raised them, so a caller
  // that catches only the mapped user message will miss them.
  QCoro::Task<PeriodFilterModel> getPeriodFilter() override;
  QCoro::Task<BuildingPartList> getBuildingPartList() override;
  QCoro::Task<BuildingPartList> getGeneralDistributionList(qint64 buildingPartId) override;
  // The report arguments follow alphabetical order, not the hierarchy: floor precedes property,
  // and tower comes after room. Check positions when moving ids over from getRoomInformation.
  QCoro::Task<ThreeYearReportModel> getThreeYearReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                       qint64 generalDistributionId, qint64 propertyId,
                                                       QString purposeId, qint64 roomId, qint64 towerId,
                                                       qint64 year) override;
  QCoro::Task<AnnualEnergyReportModel> getAnnualEnergyReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                             qint64 generalDistributionId, qint64 propertyId,
                                                             qint64 roomId, qint64 towerId, qint64 year) override;
  QCoro::Task<MeterUsageData> getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                    qint64 generalDistributionId, qint64 propertyId, qint64 roomId,
                                                    qint64 towerId, qint64 year) override;
  QCoro::Task<DistributionEnergyReportModel> getDistributionEnergyReport(qint64 buildingId, qint64 buildingPartId,
                                                                         qint64 floorId, qint64 generalDistributionId,
                                                                         qint64 propertyId, qint64 roomId,
                                                                         qint64 towerId, qint64 year) override;
  QCoro::Task<DistributionEnergyReportModel> getDistributionGeneralReport(qint64 buildingId, qint64 buildingPartId,
                                                                          qint64 floorId, qint64 generalDistributionId,
                                                                          qint64 propertyId, qint64 roomId,
                                                                          qint64 towerId, qint64 year) override;

  // Each operation works on its own copy of this pointer, so replacing it affects later calls
  // only; requests already running finish on the old service.
  std::shared_ptr<IBuildingMapService> buildingMapService;
};
