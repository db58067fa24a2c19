#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <http/request_options.h>
#include <http/response.h>

// The building hierarchy requests: one GET each, with the bearer header.
class IBuildingMapService {
 public:
  virtual ~IBuildingMapService() = default;

  // GET `path` at the chosen server with `queryParameters` in their order.
  virtual QCoro::Task<http::Response> fetchData(QString path, http::QueryParameters queryParameters) = 0;

  virtual QCoro::Task<http::Response> getBuildingMapList(qint64 report) = 0;
  virtual QCoro::Task<http::Response> getBuildingStructure(qint64 buildingId, qint64 report) = 0;
  virtual QCoro::Task<http::Response> getPropertyInformation(qint64 buildingId) = 0;
  virtual QCoro::Task<http::Response> getSpaceList(qint64 buildingId, qint64 propertyId, qint64 towerId = 0,
                                                   qint64 floorId = 0) = 0;
  virtual QCoro::Task<http::Response> getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                           qint64 generalDistributionId) = 0;
  virtual QCoro::Task<http::Response> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                            qint64 generalDistributionId) = 0;
  // kind 1: the devices of a building (spaceId is its id); 0: the space's own list; any other:
  // the space's list with the total flag.
  virtual QCoro::Task<http::Response> getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId,
                                                         qint64 generalDistributionId, qint64 typeAccumulated) = 0;

  // The dashboard's lists and reports. A report query sends "building_id", the three-year
  // report's "purpose_id", "year" (left out of the three-year report when 0), then each of
  // "tower_id", "floor_id", "property_id", "room_id", "building_part_id" and
  // "general_distribution_id" that is not 0.
  virtual QCoro::Task<http::Response> getPeriodFilter() = 0;
  virtual QCoro::Task<http::Response> getBuildingPartList() = 0;
  virtual QCoro::Task<http::Response> getGeneralDistributionList(qint64 buildingPartId) = 0;
  virtual QCoro::Task<http::Response> getThreeYearChart(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                        qint64 generalDistributionId, qint64 propertyId,
                                                        QString purposeId, qint64 roomId, qint64 towerId,
                                                        qint64 year) = 0;
  virtual QCoro::Task<http::Response> getAnnualEnergyReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                            qint64 generalDistributionId, qint64 propertyId,
                                                            qint64 roomId, qint64 towerId, qint64 year) = 0;
  virtual QCoro::Task<http::Response> getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                            qint64 generalDistributionId, qint64 propertyId,
                                                            qint64 roomId, qint64 towerId, qint64 year) = 0;
  virtual QCoro::Task<http::Response> getDistributionEnergyReport(qint64 buildingId, qint64 buildingPartId,
                                                                  qint64 floorId, qint64 generalDistributionId,
                                                                  qint64 propertyId, qint64 roomId, qint64 towerId,
                                                                  qint64 year) = 0;
  virtual QCoro::Task<http::Response> getDistributionGeneralReport(qint64 buildingId, qint64 buildingPartId,
                                                                   qint64 floorId, qint64 generalDistributionId,
                                                                   qint64 propertyId, qint64 roomId, qint64 towerId,
                                                                   qint64 year) = 0;
  // GET "/building-info" with "id".
  virtual QCoro::Task<http::Response> getBuildingMapInfo(qint64 id) = 0;
  // GET "/space-device" with "dp_id".
  virtual QCoro::Task<http::Response> getSpaceDevice(qint64 dpId) = 0;
};
