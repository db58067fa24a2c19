#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/data/repository/location/annual_power_usage_repository.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/shared/my_preferences.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"

namespace integration {
namespace location_repositories_test {

using Json = nlohmann::ordered_json;

// The stand-in's demo account, whose buildings and alerts the routes serve.
constexpr int kDemoAccount = 101;

// Drops the result so that calls with different result types fit one std::function type in the
// case tables. Errors still come through, as co_await throws them again. The task is taken by
// value and so lives in this coroutine's frame until it is done.
template <class T>
QCoro::Task<> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}

// The repositories as the binding registered them, over a session of the demo account.
class LocationRepositories : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    // The token is kept because the request tests later compare the Authorization header with it.
    token = server().issueToken(kDemoAccount);
    signIn(qs(token));
    buildings = reactive::Container::instance().find<BuildingMapRepository>();
    usage = reactive::Container::instance().find<AnnualPowerUsageRepository>();
  }

  // Runs `call` and gives the one request it made.
  standin::LoggedRequest onlyRequest(const std::function<QCoro::Task<>()>& call) {
    // Clearing first leaves just this call's requests in the log, so a count of 1 also rules out a
    // hidden second request.
    server().clearRequests();
    const auto outcome = run(call());
    // The text after << is evaluated only when the check fails, which is when the optional holds a
    // value, so dereferencing it here is fine.
    EXPECT_FALSE(outcome.message) << outcome.message->toStdString();
    EXPECT_FALSE(outcome.otherError) << *outcome.otherError;
    const auto requests = server().requests();
    EXPECT_EQ(requests.size(), 1u);
    // back() on an empty list is undefined; a blank request lets the caller's comparisons fail in
    // the normal way.
    return requests.empty() ? standin::LoggedRequest{} : requests.back();
  }

  // A failed call is reported and then gives a default T, so the test goes on. Callers therefore
  // assert sizes before they index into the result.
  template <class T>
  static T valueOf(Outcome<T> outcome) {
    EXPECT_TRUE(outcome.value) << outcome.message.value_or(QString()).toStdString() << outcome.otherError.value_or("");
    return outcome.value ? *outcome.value : T{};
  }

  std::string token;
  std::shared_ptr<BuildingMapRepository> buildings;
  std::shared_ptr<AnnualPowerUsageRepository> usage;
};

TEST_F(LocationRepositories, BuildingOperationsSendTheirPathAndExactQuery) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<>(BuildingMapRepository&)> call;
    const char* path;
    const char* query;
  };
  // Optional ids of 0 are left out of the query: getRoomInformation(1, 0, 0, 0) sends just
  // building_id=1. For getSpaceDeviceList the second argument picks the route: 1 asks for a whole
  // building and ignores the filters, 2 sends is_total=1 and ignores them too, and 0 sends
  // type_accumulated and any filters that aren't 0.
  const Case cases[] = {
      {"map list", [](auto& r) { return discard(r.getBuildingMapList()); }, "/list-buildings-map", "report=0"},
      {"map list report", [](auto& r) { return discard(r.getBuildingMapList(1)); }, "/list-buildings-map", "report=1"},
      {"structure", [](auto& r) { return discard(r.getBuildingStructure(1)); }, "/building-structure",
       "building_id=1&report=0"},
      {"structure report", [](auto& r) { return discard(r.getBuildingStructure(2, 1)); }, "/building-structure",
       "building_id=2&report=1"},
      {"properties", [](auto& r) { return discard(r.getProperyInformation(1)); }, "/building-property-list",
       "building_id=1"},
      {"towers", [](auto& r) { return discard(r.getTowerInformation(1)); }, "/space-list", "building_id=1"},
      {"towers of a property", [](auto& r) { return discard(r.getTowerInformation(1, 101)); }, "/space-list",
       "building_id=1&property_id=101"},
      {"floors", [](auto& r) { return discard(r.getFloorInformation(1, 11)); }, "/space-list",
       "building_id=1&tower_id=11"},
      {"floors of a property", [](auto& r) { return discard(r.getFloorInformation(1, 11, 101)); }, "/space-list",
       "building_id=1&tower_id=11&property_id=101"},
      {"rooms", [](auto& r) { return discard(r.getRoomInformation(1, 11, 111, 101)); }, "/space-list",
       "building_id=1&tower_id=11&floor_id=111&property_id=101"},
      {"rooms with zeros", [](auto& r) { return discard(r.getRoomInformation(1, 0, 0, 0)); }, "/space-list",
       "building_id=1"},
      {"complex devices", [](auto& r) { return discard(r.getComplexDeviceList(1, 0, 0)); }, "/complex-device-list",
       "complex_id=1&type_accumulated=1"},
      {"complex devices filtered", [](auto& r) { return discard(r.getComplexDeviceList(1, 2, 3)); },
       "/complex-device-list", "complex_id=1&type_accumulated=1&building_part_id=2&general_distribution_id=3"},
      {"property devices", [](auto& r) { return discard(r.getPropertyDeviceList(101, 0, 5)); }, "/property-device-list",
       "property_id=101&type_accumulated=1&general_distribution_id=5"},
      {"kind 1", [](auto& r) { return discard(r.getSpaceDeviceList(1, 1, 2, 3, 1)); }, "/building-device-list",
       "building_id=1"},
      {"kind 2", [](auto& r) { return discard(r.getSpaceDeviceList(111, 2, 2, 3, 1)); }, "/space-device-list",
       "space_id=111&is_total=1"},
      {"kind 0", [](auto& r) { return discard(r.getSpaceDeviceList(111, 0)); }, "/space-device-list",
       "space_id=111&is_total=0&type_accumulated=0"},
      {"kind 0 filtered", [](auto& r) { return discard(r.getSpaceDeviceList(111, 0, 2, 3, 1)); }, "/space-device-list",
       "space_id=111&is_total=0&type_accumulated=1&building_part_id=2&general_distribution_id=3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing by reference works because onlyRequest runs the task to its end before it returns.
    const auto request = onlyRequest([&] { return c.call(*buildings); });
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, std::string(standin::kApiBase) + c.path);
    // Compares the raw text, so the order of the parameters counts as well.
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
  }
}

TEST_F(LocationRepositories, PowerUsageOperationsSendTheirPathAndExactBody) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<>(AnnualPowerUsageRepository&)> call;
    const char* method;
    const char* path;
    const char* body;  // "" for none
  };
  // The annual call sends its zeros, while the monthly call leaves out arguments that are 0 and
  // sends {} if none is left. The monthly arguments don't follow the order of the body: in
  // "monthly all", 3 is the building, 14 the day, 17 the device, 1 and 12 the months, 42 the
  // alert, and 2025 and 2024 the years.
  const Case cases[] = {
      {"annual filter", [](auto& r) { return discard(r.getAnnualPowerUsageFilter()); }, "GET",
       "/annual-power-usage-filter", ""},
      {"monthly filter", [](auto& r) { return discard(r.getMonthlyPowerUsageFilter()); }, "GET",
       "/monthly-power-usage-filter", ""},
      {"annual", [](auto& r) { return discard(r.getAnnualPowerUsage(1, 2, 2024)); }, "POST", "/annual-power-usage",
       R"({"building":1,"vlt_value_type":2,"year":2024})"},
      {"annual zeros", [](auto& r) { return discard(r.getAnnualPowerUsage(0, 0, 0)); }, "POST", "/annual-power-usage",
       R"({"building":0,"vlt_value_type":0,"year":0})"},
      {"monthly nothing", [](auto& r) { return discard(r.getMonthlyPowerUsage()); }, "POST", "/monthly-power-usage",
       "{}"},
      {"monthly alert", [](auto& r) { return discard(r.getMonthlyPowerUsage(0, 0, 0, 0, 0, 7)); }, "POST",
       "/monthly-power-usage", R"({"notification_alert_id":7})"},
      {"monthly device", [](auto& r) { return discard(r.getMonthlyPowerUsage(3, 0, 17, 1, 12, 0, 2025, 2024)); },
       "POST", "/monthly-power-usage",
       R"({"building":3,"month1":1,"year1":2025,"month2":12,"year2":2024,"device_id":17})"},
      {"monthly all", [](auto& r) { return discard(r.getMonthlyPowerUsage(3, 14, 17, 1, 12, 42, 2025, 2024)); }, "POST",
       "/monthly-power-usage",
       R"({"building":3,"month1":1,"year1":2025,"month2":12,"year2":2024,"notification_alert_id":42,"device_id":17,"day":14})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This branch is chosen by the case's name, so the two texts have to change together.
    // Otherwise the case would go through onlyRequest, which reports the refusal as a failure.
    if (std::string(c.name) == "annual zeros") {
      // The stand-in refuses zeros; only the body matters here.
      server().clearRequests();
      EXPECT_TRUE(run(c.call(*usage)).message);
      ASSERT_EQ(server().requests().size(), 1u);
      // Parsing and dumping removes differences in blanks, but ordered_json keeps the keys in the
      // order sent, so the order is checked too.
      EXPECT_EQ(Json::parse(server().requests()[0].body).dump(), c.body);
      continue;
    }
    const auto request = onlyRequest([&] { return c.call(*usage); });
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, std::string(standin::kApiBase) + c.path);
    EXPECT_EQ(request.query, "");
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
    // An empty expected body skips the check, which applies to the GET cases.
    if (*c.body) {
      EXPECT_EQ(Json::parse(request.body).dump(), c.body);
    }
  }
}

TEST_F(LocationRepositories, DemoHierarchyReadsWithLookedUpCountriesAndGroupedDevices) {
  const BuildingListData map = valueOf(run(buildings->getBuildingMapList()));
  ASSERT_EQ(map.buildings.size(), 6);
  EXPECT_EQ(map.buildings[2].buildingName, QStringLiteral("Maas Office"));
  EXPECT_EQ(map.buildings[2].latitude, QStringLiteral("0"));
  EXPECT_EQ(map.buildings[2].buildingId, 3);
  ASSERT_EQ(map.countries.size(), 3);
  // Sent without coordinates; the table knows them.
  EXPECT_EQ(map.countries[1].countryName, QStringLiteral("NETHERLANDS"));
  EXPECT_EQ(map.countries[1].latitude, QStringLiteral("52.132633"));
  EXPECT_EQ(map.countries[1].buildingCount, 1);

  const BuildingStructure structure = valueOf(run(buildings->getBuildingStructure(1)));
  EXPECT_EQ(structure.buildingName, QStringLiteral("Harbour View"));
  EXPECT_EQ(structure.towerCount, 2);
  const TowerInformation towers = valueOf(run(buildings->getTowerInformation(1)));
  ASSERT_EQ(towers.towers.size(), 2);
  EXPECT_EQ(towers.towers[0].towerName, QStringLiteral("North Tower"));
  EXPECT_EQ(valueOf(run(buildings->getRoomInformation(1, 11, 111))).rooms.size(), 2);
  // A building without properties answers an empty text.
  EXPECT_TRUE(valueOf(run(buildings->getProperyInformation(4))).properties.isEmpty());

  // Kind 1 fetches the devices of the whole building, which gives the grouping several meter types
  // to work on.
  const SpaceDevice all = valueOf(run(buildings->getSpaceDeviceList(1, 1)));
  const auto groups = SpaceDevice::groupDevicesByType(all.devices);
  EXPECT_GE(groups.size(), 3u);
  EXPECT_EQ(valueOf(run(buildings->getSpaceDeviceList(1111, 0))).devices.size(), 2);
  EXPECT_GT(valueOf(run(buildings->getSpaceDeviceList(11, 2))).devices.size(), 2);
}

TEST_F(LocationRepositories, DemoPowerUsageReadsFiltersTablesComparisonsAndCharts) {
  const auto annualFilter = valueOf(run(usage->getAnnualPowerUsageFilter()));
  // The lists are optional and are dereferenced below, so a missing one has to stop the test here.
  ASSERT_TRUE(annualFilter.yearList && annualFilter.valueTypesList && annualFilter.userBuildingsList);
  // The expected last year comes from the clock, so the test holds from year to year.
  EXPECT_EQ(annualFilter.yearList->last()->id, QString::number(QDate::currentDate().year()));
  const auto monthlyFilter = valueOf(run(usage->getMonthlyPowerUsageFilter()));
  ASSERT_TRUE(monthlyFilter.monthList);
  EXPECT_EQ(monthlyFilter.monthList->at(1)->name, QStringLiteral("February"));

  const auto annual = valueOf(run(usage->getAnnualPowerUsage(1, 1, 2024)));
  EXPECT_TRUE(annual.status);
  EXPECT_FALSE(annual.tableData.isEmpty());
  // The typed rows and the raw maps describe the same rows, so their counts must agree.
  EXPECT_EQ(annual.tableData.size(), annual.tableDataUpdated.size());
  EXPECT_TRUE(valueOf(run(usage->getAnnualPowerUsage(3, 1, 2024))).tableData.isEmpty());

  // Compares February with January 2025 for building 1. Day and device are 0, and the reply is a
  // table; the same months with device 17 give a chart further down.
  const auto months = valueOf(run(usage->getMonthlyPowerUsage(1, 0, 0, 2, 1, 0, 2025, 2025)));
  ASSERT_TRUE(months.status);
  ASSERT_FALSE(months.tableData.isEmpty());
  // The map's keys are Values and not plain strings, so the key is wrapped before it is compared.
  const auto hasKey = [](const boxstore::Map& row, const char* key) {
    return std::any_of(row.begin(), row.end(), [&](const auto& e) { return e.first == boxstore::Value(key); });
  };
  EXPECT_TRUE(hasKey(months.tableData[0], "percentage_diff"));
  EXPECT_TRUE(hasKey(months.tableData[0], "higer_percentage_flag"));
  // A request without arguments is answered with status false, which reads as a normal value and
  // not as an error. An alert id alone is enough to get rows.
  EXPECT_FALSE(valueOf(run(usage->getMonthlyPowerUsage())).status);
  EXPECT_FALSE(valueOf(run(usage->getMonthlyPowerUsage(0, 0, 0, 0, 0, 1001))).tableData.isEmpty());

  const auto chart = valueOf(run(usage->getMonthlyPowerUsage(1, 0, 17, 2, 1, 0, 2025, 2025)));
  ASSERT_TRUE(chart.isChartData);
  ASSERT_EQ(chart.chartSampleData.size(), 1);
  ASSERT_FALSE(chart.chartSampleData[0].isEmpty());
  // Index 13 is the fourteenth day. name2 belongs to the second month passed, January, hence
  // 2025-01-14.
  EXPECT_EQ(chart.chartSampleData[0][13]->name2, QStringLiteral("2025-01-14"));
  // With day 14 added, the one series has 24 points.
  const auto day = valueOf(run(usage->getMonthlyPowerUsage(1, 14, 17, 2, 1, 0, 2025, 2025)));
  ASSERT_EQ(day.chartSampleData.size(), 1);
  EXPECT_EQ(day.chartSampleData[0].size(), 24);
}

TEST_F(LocationRepositories, UnauthorizedEndsTheSessionAndBadBodiesFail) {
  struct Case {
    const char* method;
    const char* path;
    std::function<QCoro::Task<>()> call;
  };
  const std::vector<Case> cases = {
      {"GET", "/list-buildings-map", [this] { return discard(buildings->getBuildingMapList()); }},
      {"GET", "/space-device-list", [this] { return discard(buildings->getSpaceDeviceList(111, 0)); }},
      {"POST", "/monthly-power-usage", [this] { return discard(usage->getMonthlyPowerUsage(1)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case starts from a signed-in session, whatever the case before it left behind.
    signIn(qs(token));
    standin::Fault unauthorized;
    unauthorized.unauthorized = true;
    // Limits the fault to one request, so that it can't reach the calls that follow.
    unauthorized.times = 1;
    server().setFault(c.method, c.path, unauthorized);
    EXPECT_EQ(run(c.call()).message, QStringLiteral("Unauthorized"));
    // Both traces of the session must be gone: the login flag and the stored token.
    EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
    EXPECT_FALSE(storedToken());

    // The unauthorized reply has just ended the session, so the next faults need a new one.
    signIn(qs(token));
    standin::Fault malformed;
    malformed.malformedBody = true;
    malformed.times = 1;
    server().setFault(c.method, c.path, malformed);
    EXPECT_EQ(run(c.call()).message, QStringLiteral("Unexpected error occurred"));

    standin::Fault wrongShape;
    wrongShape.status = 200;
    // One body breaks all three readers, each at its own field: buildings isn't a list for the
    // map, the device has no device_type_id, and the monthly status is a text. The JSON itself is
    // valid, so the failure comes from reading the model and not from parsing.
    wrongShape.body = R"({"buildings": 5, "datapoints": [{"dp_name": "no type"}], "status": "yes"})";
    wrongShape.times = 1;
    server().setFault(c.method, c.path, wrongShape);
    const auto outcome = run(c.call());
    // A reply of the wrong shape ends up in otherError, unlike the unparsable body above, which
    // gives a message. The session survives it.
    EXPECT_FALSE(outcome.message);
    EXPECT_TRUE(outcome.otherError);
    EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
  }
}

}  // namespace location_repositories_test
}  // namespace integration
