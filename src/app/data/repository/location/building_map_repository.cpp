/*
 * Loads the building hierarchy, its device lists and its energy reports from the service and
 * converts the answers to models. Hierarchy, device and three-year calls await the service through
 * `handled`. The period filter and the two part lists await it directly, and four dashboard
 * reports go through the shared `dashboardReport` coroutine. Tower, floor and room reads use one
 * service call, getSpaceList, narrowed by more ids at each level. Which path a method takes
 * decides the exceptions its callers have to expect.
 */
#include "app/data/repository/location/building_map_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/interface/location/i_building_map_service.h"

namespace {

// The information reads: an empty record for an empty body.
template <class T>
T informationOf(const http::Response& response) {
  // Only a JSON null takes the empty branch. An empty object `{}` is not null and still goes to
  // fromJson, which has to cope with its absent fields.
  return response.data->is_null() ? T::empty() : T::fromJson(response.data);
}

// A dashboard report read as its record. `service` is only held, until the answer is in, as every
// operation holds its own reference.
// No `handled` here on purpose: these reports (and the period filter and the two lists below) pass
// transport errors unmapped, without the 401 sign-out; the three-year reports of the same submit map theirs.
template <class T>
QCoro::Task<T> dashboardReport([[maybe_unused]] std::shared_ptr<IBuildingMapService> service,
                               QCoro::Task<http::Response> request) {
  // Both parameters are taken by value so that they live in the coroutine frame. The calling
  // methods return as soon as this suspends, so references to their temporaries would dangle. A
  // QCoro task is move-only, hence the std::move.
  const http::Response response = co_await std::move(request);
  co_return T::fromJson(response.data);
}

}  // namespace

// Each operation keeps its own reference to the service across the request and touches
// nothing of the repository after it: the repository may be gone by then.

BuildingMapRepository::BuildingMapRepository(std::shared_ptr<IBuildingMapService> buildingMapService)
    : buildingMapService(std::move(buildingMapService)) {}

QCoro::Task<BuildingListData> BuildingMapRepository::getBuildingMapList(qint64 isReport) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getBuildingMapList(isReport));
  // The conversion is itself awaited, so this operation can suspend a second time. `response` is a
  // local of the coroutine and stays alive until the list is built.
  co_return co_await BuildingListData::createAsyncFromJson(response.data);
}

QCoro::Task<BuildingStructure> BuildingMapRepository::getBuildingStructure(qint64 buildingId, qint64 isReport) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getBuildingStructure(buildingId, isReport));
  co_return BuildingStructure::fromJson(response.data);
}

// One of the four reads that accept a null answer: the caller then gets
// ProperyInformation::empty() instead of an error from the conversion.
QCoro::Task<ProperyInformation> BuildingMapRepository::getProperyInformation(qint64 buildingId) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getPropertyInformation(buildingId));
  co_return informationOf<ProperyInformation>(response);
}

// The widest use of getSpaceList: with no tower or floor id passed, the answer is read as the
// towers' record. The same service call serves floors and rooms, so a change to its arguments
// affects all three methods.
QCoro::Task<TowerInformation> BuildingMapRepository::getTowerInformation(qint64 buildingId, qint64 propertyId) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getSpaceList(buildingId, propertyId));
  co_return informationOf<TowerInformation>(response);
}

// The tower comes before the property here, but after it in getSpaceList, because propertyId is
// the defaulted last parameter of this method. All are qint64, so the compiler will not notice a
// mix-up.
QCoro::Task<FloorInformation> BuildingMapRepository::getFloorInformation(qint64 buildingId, qint64 towerId,
                                                                         qint64 propertyId) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getSpaceList(buildingId, propertyId, towerId));
  co_return informationOf<FloorInformation>(response);
}

// The ids are reordered for the service: getRoomInformation(5, 2, 3, 0) becomes getSpaceList(5, 0,
// 2, 3), that is building 5, property 0, tower 2, floor 3. Passing them straight through would
// send the tower as the property.
QCoro::Task<RoomInformation> BuildingMapRepository::getRoomInformation(qint64 buildingId, qint64 towerId,
                                                                       qint64 floorId, qint64 propertyId) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getSpaceList(buildingId, propertyId, towerId, floorId));
  co_return informationOf<RoomInformation>(response);
}

// Unlike the information reads, the device lists have no branch for a null answer; whatever
// arrives goes to SpaceDevice::fromJson.
QCoro::Task<SpaceDevice> BuildingMapRepository::getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                                     qint64 generalDistributionId) {
  const auto service = buildingMapService;
  const http::Response response =
      co_await handled(service->getComplexDeviceList(complexId, buildingPartId, generalDistributionId));
  co_return SpaceDevice::fromJson(response.data);
}

QCoro::Task<SpaceDevice> BuildingMapRepository::getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                                      qint64 generalDistributionId) {
  const auto service = buildingMapService;
  const http::Response response =
      co_await handled(service->getPropertyDeviceList(propertyId, buildingPartId, generalDistributionId));
  co_return SpaceDevice::fromJson(response.data);
}

// Reads into the same SpaceDevice record as the complex and property lists, but takes two more
// selectors: `kind`, which has no default, and `typeAccumulated`, which comes last.
QCoro::Task<SpaceDevice> BuildingMapRepository::getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId,
                                                                   qint64 generalDistributionId,
                                                                   qint64 typeAccumulated) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(
      service->getSpaceDeviceList(spaceId, kind, buildingPartId, generalDistributionId, typeAccumulated));
  co_return SpaceDevice::fromJson(response.data);
}

QCoro::Task<PeriodFilterModel> BuildingMapRepository::getPeriodFilter() {
  const auto service = buildingMapService;
  const http::Response response = co_await service->getPeriodFilter();
  co_return PeriodFilterModel::fromJson(response.data);
}

QCoro::Task<BuildingPartList> BuildingMapRepository::getBuildingPartList() {
  const auto service = buildingMapService;
  const http::Response response = co_await service->getBuildingPartList();
  co_return BuildingPartList::fromJson(response.data);
}

// Shares the BuildingPartList record with getBuildingPartList, so a change to that model's
// fromJson has to suit both answers.
QCoro::Task<BuildingPartList> BuildingMapRepository::getGeneralDistributionList(qint64 buildingPartId) {
  const auto service = buildingMapService;
  const http::Response response = co_await service->getGeneralDistributionList(buildingPartId);
  co_return BuildingPartList::fromJson(response.data);
}

// The only report here with a text argument. `purposeId` is moved into the request and must not be
// read afterwards; the numbers around it are copied.
QCoro::Task<ThreeYearReportModel> BuildingMapRepository::getThreeYearReport(
    qint64 buildingId, qint64 buildingPartId, qint64 floorId, qint64 generalDistributionId, qint64 propertyId,
    QString purposeId, qint64 roomId, qint64 towerId, qint64 year) {
  const auto service = buildingMapService;
  const http::Response response =
      co_await handled(service->getThreeYearChart(buildingId, buildingPartId, floorId, generalDistributionId,
                                                  propertyId, std::move(purposeId), roomId, towerId, year));
  co_return ThreeYearReportModel::fromJson(response.data);
}

QCoro::Task<AnnualEnergyReportModel> BuildingMapRepository::getAnnualEnergyReport(qint64 buildingId,
                                                                                  qint64 buildingPartId, qint64 floorId,
                                                                                  qint64 generalDistributionId,
                                                                                  qint64 propertyId, qint64 roomId,
                                                                                  qint64 towerId, qint64 year) {
  // A plain function, not a coroutine: it returns the task of `dashboardReport` and is finished.
  // The member is read twice, once for the copy that is held and once to start the request, both
  // before the return, so nothing needs the repository later. Adding a co_await here would need a
  // local copy of the service, as in the other operations.
  return dashboardReport<AnnualEnergyReportModel>(
      buildingMapService,
      buildingMapService->getAnnualEnergyReport(buildingId, buildingPartId, floorId, generalDistributionId, propertyId,
                                                roomId, towerId, year));
}

QCoro::Task<MeterUsageData> BuildingMapRepository::getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId,
                                                                         qint64 floorId, qint64 generalDistributionId,
                                                                         qint64 propertyId, qint64 roomId,
                                                                         qint64 towerId, qint64 year) {
  return dashboardReport<MeterUsageData>(
      buildingMapService,
      buildingMapService->getMetersPeriodReport(buildingId, buildingPartId, floorId, generalDistributionId, propertyId,
                                                roomId, towerId, year));
}

// Returns the same record type as getDistributionGeneralReport. The two differ only in the service
// method called, so the type system will not catch one being used for the other.
QCoro::Task<DistributionEnergyReportModel> BuildingMapRepository::getDistributionEnergyReport(
    qint64 buildingId, qint64 buildingPartId, qint64 floorId, qint64 generalDistributionId, qint64 propertyId,
    qint64 roomId, qint64 towerId, qint64 year) {
  return dashboardReport<DistributionEnergyReportModel>(
      buildingMapService,
      buildingMapService->getDistributionEnergyReport(buildingId, buildingPartId, floorId, generalDistributionId,
                                                      propertyId, roomId, towerId, year));
}

QCoro::Task<DistributionEnergyReportModel> BuildingMapRepository::getDistributionGeneralReport(
    qint64 buildingId, qint64 buildingPartId, qint64 floorId, qint64 generalDistributionId, qint64 propertyId,
    qint64 roomId, qint64 towerId, qint64 year) {
  return dashboardReport<DistributionEnergyReportModel>(
      buildingMapService,
      buildingMapService->getDistributionGeneralReport(buildingId, buildingPartId, floorId, generalDistributionId,
                                                       propertyId, roomId, towerId, year));
}

// A null answer is not turned into an empty record here, although the result is an information
// record too; it reaches BuildingInformation::fromJson.
QCoro::Task<BuildingInformation> BuildingMapRepository::getBuildingMapInfo(qint64 id) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getBuildingMapInfo(id));
  co_return BuildingInformation::fromJson(response.data);
}

// Gives a single Device, where the list methods give a SpaceDevice.
QCoro::Task<Device> BuildingMapRepository::getSpaceDevice(qint64 dpId) {
  const auto service = buildingMapService;
  const http::Response response = co_await handled(service->getSpaceDevice(dpId));
  co_return Device::fromJson(response.data);
}
