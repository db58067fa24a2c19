/*
 * Turns the building, space, device and report calls into GET requests with a query string. A
 * method picks the path and builds its parameters, through BuildingQuery where it has numbers to
 * send, and passes both to fetchData, which refreshes the base URL and starts the request. The
 * dashboard reports share dashboardReportQuery, so a change there reaches five endpoints. An id of
 * 0 mostly means "no filter" and is left out, but some keys are sent even when 0, so the choice
 * between add and addUnlessZero is part of each request's meaning.
 */
#include "app/data/provider/location/building_map_service.h"

#include "app/core/network/api_client.h"

namespace {

// Query values are whole numbers in decimal.
class BuildingQuery {
 public:
  // Returns the same object so that calls can be chained. It appends without looking for an equal
  // key, so adding a key twice puts it in the query twice.
  BuildingQuery& add(const char* key, qint64 value) {
    parameters.append({QLatin1String(key), QString::number(value)});
    return *this;
  }
  // Drops exactly 0, which stands for "not chosen": a floor of 0 adds nothing, while 3 adds "3"
  // and -1 would still add "-1".
  BuildingQuery& addUnlessZero(const char* key, qint64 value) { return value == 0 ? *this : add(key, value); }

  // Read at the end of a chain. The chain yields a reference to the builder, so the parameters are
  // copied out before a temporary builder dies at the end of the full expression.
  http::QueryParameters parameters;
};

}  // namespace

// In the initialiser the outer apiClient is the member and the inner one the parameter. Code added
// to the body would see the parameter, which is empty after the move; use this->apiClient there.
BuildingMapService::BuildingMapService(std::shared_ptr<ApiClient> apiClient,
                                       std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

// The one place in this class that touches the client. It is a plain function, not a coroutine, so
// the base URL and the options are read during the call itself, before the caller awaits the task.
QCoro::Task<http::Response> BuildingMapService::fetchData(QString path, http::QueryParameters queryParameters) {
  // Must come before get(), so that the request goes to the server chosen now and not to the one
  // used by an earlier call.
  apiClient->updateBaseUrl();
  return apiClient->get(std::move(path), getOptions(), std::move(queryParameters));
}

QCoro::Task<http::Response> BuildingMapService::getBuildingMapList(qint64 report) {
  return fetchData(QStringLiteral("/list-buildings-map"), BuildingQuery().add("report", report).parameters);
}

// Both values are sent even when 0: building 7 with report 0 gives building_id=7 and report=0.
QCoro::Task<http::Response> BuildingMapService::getBuildingStructure(qint64 buildingId, qint64 report) {
  return fetchData(QStringLiteral("/building-structure"),
                   BuildingQuery().add("building_id", buildingId).add("report", report).parameters);
}

QCoro::Task<http::Response> BuildingMapService::getPropertyInformation(qint64 buildingId) {
  return fetchData(QStringLiteral("/building-property-list"),
                   BuildingQuery().add("building_id", buildingId).parameters);
}

// The building is required, and the other three ids narrow the list when they are not 0. Building
// 7 and property 3 with no tower or floor give building_id=7 and property_id=3. Mind the argument
// order: the property comes before the tower and the floor.
QCoro::Task<http::Response> BuildingMapService::getSpaceList(qint64 buildingId, qint64 propertyId, qint64 towerId,
                                                             qint64 floorId) {
  return fetchData(QStringLiteral("/space-list"), BuildingQuery()
                                                      .add("building_id", buildingId)
                                                      .addUnlessZero("tower_id", towerId)
                                                      .addUnlessZero("floor_id", floorId)
                                                      .addUnlessZero("property_id", propertyId)
                                                      .parameters);
}

// Always asks for type_accumulated=1; the caller cannot change it here, unlike in
// getSpaceDeviceList. The two distribution filters are optional.
QCoro::Task<http::Response> BuildingMapService::getComplexDeviceList(qint64 complexId, qint64 buildingPartId,
                                                                     qint64 generalDistributionId) {
  return fetchData(QStringLiteral("/complex-device-list"),
                   BuildingQuery()
                       .add("complex_id", complexId)
                       .add("type_accumulated", 1)
                       .addUnlessZero("building_part_id", buildingPartId)
                       .addUnlessZero("general_distribution_id", generalDistributionId)
                       .parameters);
}

// The same query as getComplexDeviceList with property_id in place of complex_id, sent to its own
// path. Keep the two in step when a filter is added.
QCoro::Task<http::Response> BuildingMapService::getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                                      qint64 generalDistributionId) {
  return fetchData(QStringLiteral("/property-device-list"),
                   BuildingQuery()
                       .add("property_id", propertyId)
                       .add("type_accumulated", 1)
                       .addUnlessZero("building_part_id", buildingPartId)
                       .addUnlessZero("general_distribution_id", generalDistributionId)
                       .parameters);
}

// `kind` decides the path and which arguments count. For spaceId 9, kind 1 asks for building_id=9,
// kind 0 asks for space_id=9 with is_total=0 and the filters, and another value such as 2 asks for
// space_id=9 with is_total=1.
QCoro::Task<http::Response> BuildingMapService::getSpaceDeviceList(qint64 spaceId, qint64 kind, qint64 buildingPartId,
                                                                   qint64 generalDistributionId,
                                                                   qint64 typeAccumulated) {
  // Here spaceId holds a building's id. The part, distribution and accumulation arguments are
  // ignored. This test must stay ahead of the next one, which would also match 1.
  if (kind == 1)
    return fetchData(QStringLiteral("/building-device-list"), BuildingQuery().add("building_id", spaceId).parameters);
  // The total for a space: the filters and typeAccumulated are ignored in this branch too.
  if (kind != 0)
    return fetchData(QStringLiteral("/space-device-list"),
                     BuildingQuery().add("space_id", spaceId).add("is_total", 1).parameters);
  // kind is 0 from here on. typeAccumulated is sent even when 0, while the two filters are dropped
  // when 0.
  return fetchData(QStringLiteral("/space-device-list"),
                   BuildingQuery()
                       .add("space_id", spaceId)
                       .add("is_total", 0)
                       .add("type_accumulated", typeAccumulated)
                       .addUnlessZero("building_part_id", buildingPartId)
                       .addUnlessZero("general_distribution_id", generalDistributionId)
                       .parameters);
}

namespace {

// The dashboard's report query: "purpose_id" only for the three-year report (nullptr
// elsewhere), whose "year" is left out when 0.
http::QueryParameters dashboardReportQuery(qint64 buildingId, qint64 buildingPartId, qint64 floorId,
                                           qint64 generalDistributionId, qint64 propertyId, const QString* purposeId,
                                           qint64 roomId, qint64 towerId, qint64 year) {
  BuildingQuery query;
  query.add("building_id", buildingId);
  // The pointer tells "no such parameter" from "empty text": nullptr leaves the key out, while a
  // pointer to an empty string still sends purpose_id with an empty value.
  if (purposeId) query.parameters.append({QStringLiteral("purpose_id"), *purposeId});
  // For the reports without a purpose the year is sent even when 0, as year=0. The pointer
  // therefore selects the year rule as well as the key.
  if (purposeId) query.addUnlessZero("year", year);
  else query.add("year", year);
  // Optional place filters. Building 4, floor 2, tower 1 and year 2024 without a purpose give
  // building_id=4, year=2024, tower_id=1 and floor_id=2.
  return query.addUnlessZero("tower_id", towerId)
      .addUnlessZero("floor_id", floorId)
      .addUnlessZero("property_id", propertyId)
      .addUnlessZero("room_id", roomId)
      .addUnlessZero("building_part_id", buildingPartId)
      .addUnlessZero("general_distribution_id", generalDistributionId)
      .parameters;
}

}  // namespace

QCoro::Task<http::Response> BuildingMapService::getPeriodFilter() {
  return fetchData(QStringLiteral("/period-filter"), {});
}

QCoro::Task<http::Response> BuildingMapService::getBuildingPartList() {
  return fetchData(QStringLiteral("/building-part-list"), {});
}

// The part id is sent even when 0, whereas the report queries leave out a building part of 0.
QCoro::Task<http::Response> BuildingMapService::getGeneralDistributionList(qint64 buildingPartId) {
  return fetchData(QStringLiteral("/general-distribution-list"),
                   BuildingQuery().add("building_part_id", buildingPartId).parameters);
}

QCoro::Task<http::Response> BuildingMapService::getThreeYearChart(qint64 buildingId, qint64 buildingPartId,
                                                                  qint64 floorId, qint64 generalDistributionId,
                                                                  qint64 propertyId, QString purposeId, qint64 roomId,
                                                                  qint64 towerId, qint64 year) {
  // The address of the by-value purposeId is enough, because dashboardReportQuery copies the text
  // before this function returns.
  return fetchData(QStringLiteral("/three-year-report"),
                   dashboardReportQuery(buildingId, buildingPartId, floorId, generalDistributionId, propertyId,
                                        &purposeId, roomId, towerId, year));
}

QCoro::Task<http::Response> BuildingMapService::getAnnualEnergyReport(qint64 buildingId, qint64 buildingPartId,
                                                                      qint64 floorId, qint64 generalDistributionId,
                                                                      qint64 propertyId, qint64 roomId, qint64 towerId,
                                                                      qint64 year) {
  // nullptr means that no purpose_id is sent and that the year always is. The three reports below
  // pass the same arguments and differ in the path alone.
  return fetchData(QStringLiteral("/annual-energy-report"),
                   dashboardReportQuery(buildingId, buildingPartId, floorId, generalDistributionId, propertyId, nullptr,
                                        roomId, towerId, year));
}

QCoro::Task<http::Response> BuildingMapService::getMetersPeriodReport(qint64 buildingId, qint64 buildingPartId,
                                                                      qint64 floorId, qint64 generalDistributionId,
                                                                      qint64 propertyId, qint64 roomId, qint64 towerId,
                                                                      qint64 year) {
  return fetchData(QStringLiteral("/meters-period-report"),
                   dashboardReportQuery(buildingId, buildingPartId, floorId, generalDistributionId, propertyId, nullptr,
                                        roomId, towerId, year));
}

QCoro::Task<http::Response> BuildingMapService::getDistributionEnergyReport(qint64 buildingId, qint64 buildingPartId,
                                                                            qint64 floorId,
                                                                            qint64 generalDistributionId,
                                                                            qint64 propertyId, qint64 roomId,
                                                                            qint64 towerId, qint64 year) {
  return fetchData(QStringLiteral("/distribution-energy-report"),
                   dashboardReportQuery(buildingId, buildingPartId, floorId, generalDistributionId, propertyId, nullptr,
                                        roomId, towerId, year));
}

QCoro::Task<http::Response> BuildingMapService::getDistributionGeneralReport(qint64 buildingId, qint64 buildingPartId,
                                                                             qint64 floorId,
                                                                             qint64 generalDistributionId,
                                                                             qint64 propertyId, qint64 roomId,
                                                                             qint64 towerId, qint64 year) {
  return fetchData(QStringLiteral("/distribution-general-report"),
                   dashboardReportQuery(buildingId, buildingPartId, floorId, generalDistributionId, propertyId, nullptr,
                                        roomId, towerId, year));
}

// The building's id travels under the key "id" here, not "building_id" as in the other building
// calls.
QCoro::Task<http::Response> BuildingMapService::getBuildingMapInfo(qint64 id) {
  return fetchData(QStringLiteral("/building-info"), BuildingQuery().add("id", id).parameters);
}

QCoro::Task<http::Response> BuildingMapService::getSpaceDevice(qint64 dpId) {
  return fetchData(QStringLiteral("/space-device"), BuildingQuery().add("dp_id", dpId).parameters);
}
