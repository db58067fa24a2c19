/*
 * Declares the asynchronous reads that turn building data from the server into typed records, one
 * level above IBuildingMapService, whose calls return plain http::Response objects. Hierarchy
 * reads narrow from a building through tower and floor by ids, device lists start from a complex,
 * property or space, and reports combine such ids with a year. Each call returns a QCoro::Task,
 * and the caller gets the record or the thrown failure when it awaits that task. The interface
 * itself holds no state.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "app/data/model/location/building_information.h"
#include "app/data/model/location/building_list_data.h"
#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/dashboard/building_part_list.h"
#include "app/data/model/dashboard/distribution_energy_report_model.h"
#include "app/data/model/dashboard/meter_usage_data.h"
#include "app/data/model/dashboard/period_filter_model.h"
#include "app/data/model/dashboard/three_year_report_model.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/model/location/floor_information.h"
#include "app/data/model/location/propery_information.h"
#include "app/data/model/location/room_information.h"
#include "app/data/model/location/space_device.h"
#include "app/data/model/location/tower_information.h"

// The building hierarchy read from the server. Each operation fails with the user message of a
// transport error (a 401 ends the session first) or with the reading's FormatError.
class IBuildingMapRepository {
 public:
  // Virtual, so deleting an implementation through this interface runs the implementation's own
  // destructor.
  virtual ~IBuildingMapRepository() = default;

  // Default arguments follow the static type: a call through this interface passes 0 even if an
  // override declares another default.
  virtual QCoro::Task<BuildingListData> getBuildingMapList(qint64 isReport = 0) = 0;
  virtual QCoro::Task<BuildingStructure> getBuildingStructure(qint64 buildingId, qint64 isReport = 0) = 0;
  // The four information reads give an empty record for an empty (null) body.
  virtual QCoro::Task<ProperyInformation> getProperyInformation(qint64 buildingId) = 0;
  // The second argument is the property here but the tower in getFloorInformation: (4, 9) means
  // property 9 in this call and tower 9 in that one. All are qint64, so the compiler does not
  // notice a mix-up.
  virtual QCoro::Task<TowerInformation> getTowerInformation(qint64 buildingId, qint64 propertyId = 0) = 0;
  virtual QCoro::Task<FloorInformation> getFloorInformation(qint64 buildingId, qint64 towerId,
                                                            qint64 propertyId = 0) = 0;
  // propertyId comes last because it has a default. IBuildingMapService::getSpaceList takes it
  // second, before tower and floor, so an implementation that forwards there has to reorder the
  // ids.
  virtual QCoro::Task<RoomInformation> getRoomInformation(qint64 buildingId, qint64 towerId, qint64 floorId,
                                                          qint64 propertyId = 0) = 0;
  virtual QCoro::Task<SpaceDevice> getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                        qint64 generalDistributionId) = 0;
  virtual QCoro::Task<SpaceDevice> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                         qint64 generalDistributionId) = 0;
  // kind decides what spaceId means, by the rule given at the service: (7, 1) asks for the devices
  // of building 7, (7, 0) for space 7's own list. It has no default, so every caller must choose.
  virtual QCoro::Task<SpaceDevice> getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId = 0,
                                                      qint64 generalDistributionId = 0, qint64 typeAccumulated = 0) = 0;

  // The dashboard's lists and reports (see IBuildingMapService for their queries). Only the
  // three-year report passes its transport error through the session rule (a 401 ends the
  // session) and throws the user message; the others let the transport error through as it is.
  virtual QCoro::Task<PeriodFilterModel> getPeriodFilter() = 0;
  virtual QCoro::Task<BuildingPartList> getBuildingPartList() = 0;
  // Shares its result type with getBuildingPartList, so the type does not tell which of the two
  // lists a result holds.
  virtual QCoro::Task<BuildingPartList> getGeneralDistributionList(qint64 buildingPartId) = 0;
  // The parameters run alphabetically by name, not down the hierarchy. By the service's query
  // rule, building 5 with floor 3 and 0 for the other ids and the year sends only the building,
  // the purpose and the floor.
  virtual QCoro::Task<ThreeYearReportModel> getThreeYearReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                               qint64 generalDistributionId, qint64 propertyId,
                                                               QString purposeId, qint64 roomId, qint64 towerId,
                                                               qint64 year) = 0;
  // Takes no purposeId, and a year of 0 is still sent, unlike in the three-year report.
  virtual QCoro::Task<AnnualEnergyReportModel> getAnnualEnergyReport(qint64 buildingId, qint64 buildingPartId,
                                                                     qint64 floorId, qint64 generalDistributionId,
                                                                     qint64 propertyId, qint64 roomId, qint64 towerId,
                                                                     qint64 year) = 0;
  // A 401 reaches the caller as the transport error itself, so code that shows a message has to
  // handle that type too.
  virtual QCoro::Task<MeterUsageData> getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                            qint64 generalDistributionId, qint64 propertyId,
                                                            qint64 roomId, qint64 towerId, qint64 year) = 0;
  virtual QCoro::Task<DistributionEnergyReportModel> getDistributionEnergyReport(qint64 buildingId,
                                                                                 qint64 buildingPartId, qint64 floorId,
                                                                                 qint64 generalDistributionId,
                                                                                 qint64 propertyId, qint64 roomId,
                                                                                 qint64 towerId, qint64 year) = 0;
  // Same parameters and result type as getDistributionEnergyReport; only the method name tells the
  // two apart at a call.
  virtual QCoro::Task<DistributionEnergyReportModel> getDistributionGeneralReport(qint64 buildingId,
                                                                                  qint64 buildingPartId, qint64 floorId,
                                                                                  qint64 generalDistributionId,
                                                                                  qint64 propertyId, qint64 roomId,
                                                                                  qint64 towerId, qint64 year) = 0;
  virtual QCoro::Task<BuildingInformation> getBuildingMapInfo(qint64 id) = 0;
  // The whole reply is the device.
  virtual QCoro::Task<Device> getSpaceDevice(qint64 dpId) = 0;
};
