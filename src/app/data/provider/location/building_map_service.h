/*
 * Declares the class that implements IBuildingMapService over HTTP. The methods return the raw
 * response as a task, so awaiting it, checking the status and parsing the body are the caller's
 * work. The named requests all end in fetchData, which can also be called directly with a path and
 * query of the caller's own.
 */
#pragma once

#include <memory>

#include "app/core/provider/base_provider.h"
#include "app/data/interface/location/i_building_map_service.h"

// A forward declaration is enough for the shared_ptr member; the .cpp includes the full type
// because it calls the client.
class ApiClient;

// The building hierarchy requests through the shared client; also the dashboard's report GETs
// (fetchData). Holds no state between calls.
class BuildingMapService : public BaseService, public IBuildingMapService {
 public:
  // Shares ownership of both objects. apiClient must not be null, since fetchData uses it without
  // a check.
  BuildingMapService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // Takes both arguments by value and moves them on, so a caller can hand over temporaries without
  // a copy.
  QCoro::Task<http::Response> fetchData(QString path, http::QueryParameters queryParameters) override;

  QCoro::Task<http::Response> getBuildingMapList(qint64 report) override;
  QCoro::Task<http::Response> getBuildingStructure(qint64 buildingId, qint64 report) override;
  QCoro::Task<http::Response> getPropertyInformation(qint64 buildingId) override;
  // Default arguments follow the static type of the object: a call through IBuildingMapService
  // uses the defaults declared there, if any, so keep the two declarations in step.
  QCoro::Task<http::Response> getSpaceList(qint64 buildingId, qint64 propertyId, qint64 towerId = 0,
                                           qint64 floorId = 0) override;
  // Pass 0 for the part or the distribution to leave that filter out; the same holds for
  // getPropertyDeviceList.
  QCoro::Task<http::Response> getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                   qint64 generalDistributionId) override;
  QCoro::Task<http::Response> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                    qint64 generalDistributionId) override;
  // The last three arguments take effect when kind is 0 and are ignored otherwise.
  QCoro::Task<http::Response> getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId,
                                                 qint64 generalDistributionId, qint64 typeAccumulated) override;
  QCoro::Task<http::Response> getBuildingMapInfo(qint64 id) override;
  QCoro::Task<http::Response> getSpaceDevice(qint64 dpId) override;

  QCoro::Task<http::Response> getPeriodFilter() override;
  QCoro::Task<http::Response> getBuildingPartList() override;
  QCoro::Task<http::Response> getGeneralDistributionList(qint64 buildingPartId) override;
  // Nine arguments, eight of them plain qint64, so the compiler will not notice two swapped ids.
  // They run alphabetically, with the year last. A year of 0 is left out of this request.
  QCoro::Task<http::Response> getThreeYearChart(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                qint64 generalDistributionId, qint64 propertyId, QString purposeId,
                                                qint64 roomId, qint64 towerId, qint64 year) override;
  // Same order as getThreeYearChart without purposeId. In this and the next three reports a year
  // of 0 is sent as 0.
  QCoro::Task<http::Response> getAnnualEnergyReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                    qint64 generalDistributionId, qint64 propertyId, qint64 roomId,
                                                    qint64 towerId, qint64 year) override;
  QCoro::Task<http::Response> getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                    qint64 generalDistributionId, qint64 propertyId, qint64 roomId,
                                                    qint64 towerId, qint64 year) override;
  QCoro::Task<http::Response> getDistributionEnergyReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                          qint64 generalDistributionId, qint64 propertyId,
                                                          qint64 roomId, qint64 towerId, qint64 year) override;
  QCoro::Task<http::Response> getDistributionGeneralReport(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                                           qint64 generalDistributionId, qint64 propertyId,
                                                           qint64 roomId, qint64 towerId, qint64 year) override;

  std::shared_ptr<ApiClient> apiClient;
};
