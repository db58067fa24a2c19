#include <QDate>
#include <algorithm>
#include <chrono>
#include <functional>

#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "dashboard_fixture.h"
#include "reactive/container.h"

namespace dashboard_test {
namespace {

using namespace std::chrono_literals;

// This is the year selected at start-up, and the one the reports use when the chosen id is missing
// or not a number.
const std::string kCurrentYear = std::to_string(QDate::currentDate().year());

TEST_F(DashboardTest, StartLoadsTheBuildingsFirstThenPartsAndYearsEachSparingTheOther) {
  struct Case {
    const char* failing;  // "" for none
    int buildings, parts, years;
    bool partsAndYearsAsked;
  };
  // The "+ 1" is the placeholder at index 0, such as "Select Building": 6 buildings make a list of
  // 7. The years have no placeholder, since the current year is selected instead.
  const int demoBuildings = 6 + 1, demoParts = 3 + 1, demoYears = 4;
  // Parts and years are asked for together once the buildings are in, so a failure of one leaves
  // the other filled. A failure of the buildings stops the chain, and the two later requests are
  // not sent at all.
  const Case cases[] = {
      {"", demoBuildings, demoParts, demoYears, true},
      {"/building-part-list", demoBuildings, 0, demoYears, true},
      {"/period-filter", demoBuildings, demoParts, 0, true},
      {"/list-buildings-map", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Removing the controller from the container makes controller() build a new one, which starts
    // loading again. The fault must be set before that call, because the start-up requests follow
    // from it without any further step.
    reactive::Container::instance().remove<DashboardController>();
    server().clearFaults();
    server().clearRequests();
    if (*c.failing) server().setFault("GET", c.failing, {.status = 500});
    const auto dashboard = controller();
    ASSERT_TRUE(waitForRequests("/list-buildings-map", 1));
    if (c.partsAndYearsAsked) {
      ASSERT_TRUE(waitForRequests("/building-part-list", 1));
      ASSERT_TRUE(waitForRequests("/period-filter", 1));
    }
    // waitForRequests shows that a request has arrived, not that its reply was handled. The pause
    // lets the replies reach the lists, and gives an unwanted request time to show up in the
    // counts below.
    settle();
    EXPECT_EQ(dashboard->buildingList.size(), c.buildings);
    EXPECT_EQ(dashboard->buildingPartList.size(), c.parts);
    EXPECT_EQ(dashboard->yearList.size(), c.years);
    EXPECT_EQ(server().requestsTo("/period-filter").size(), c.partsAndYearsAsked ? 1u : 0u);
    EXPECT_EQ(server().requestsTo("/building-part-list").size(), c.partsAndYearsAsked ? 1u : 0u);
    if (c.buildings) {
      EXPECT_EQ(dashboard->buildingList.at(0).buildingName, "Select Building");
      // The placeholder is a real entry with id 0, and it is selected until the user chooses
      // something else.
      EXPECT_EQ(dashboard->selectedBuilding().buildingId, 0);
      EXPECT_EQ(dashboard->selectedBuilding().buildingName, "Select Building");
    }
    if (c.years) {
      EXPECT_EQ(dashboard->selectedYear().id, QString::fromStdString(kCurrentYear));
    }
    if (c.parts) {
      EXPECT_EQ(dashboard->selectedBuildingPart().purposeName, "Select Building Part");
    }
  }
}

// Each choice resets the levels below and asks for the next level only; the placeholder asks
// for nothing. With every level and both purposes chosen, Submit sends them all, in order.
TEST_F(DashboardTest, TheCascadeResetsTheLevelsBelowAndSubmitSendsEveryChoice) {
  const auto c = controller();
  waitForStart();

  chooseBuilding(1);
  ASSERT_TRUE(waitForRequests("/building-property-list", 1));
  EXPECT_EQ(queriesTo("/building-structure"), std::vector<std::string>{"building_id=1&report=1"});
  EXPECT_EQ(c->buildingStructure().buildingId, 1);
  EXPECT_EQ(c->propertyList.at(0).propertyName, "Select Property");
  EXPECT_TRUE(c->towerList.isEmpty());  // towers only below a chosen property

  // Towers, floors and rooms all come from /space-list, so the waits count up from 1 to 3. The
  // query tells them apart: a property alone asks for towers, tower 11 added asks for floors, and
  // floor 111 added asks for rooms.
  chooseProperty(101);
  ASSERT_TRUE(waitForRequests("/space-list", 1));
  chooseTower(11);
  ASSERT_TRUE(waitForRequests("/space-list", 2));
  chooseFloor(111);
  ASSERT_TRUE(waitForRequests("/space-list", 3));
  EXPECT_EQ(queriesTo("/space-list"),
            (std::vector<std::string>{"building_id=1&property_id=101", "building_id=1&tower_id=11&property_id=101",
                                      "building_id=1&tower_id=11&floor_id=111&property_id=101"}));
  // A room has no level below it, so there is nothing to wait for here. The building part starts a
  // separate branch, whose next level is the general distribution.
  chooseRoom(1111);
  chooseBuildingPart(2);
  ASSERT_TRUE(waitForRequests("/general-distribution-list", 1));
  EXPECT_EQ(queriesTo("/general-distribution-list"), std::vector<std::string>{"building_part_id=2"});
  EXPECT_EQ(c->generalDistributionList.at(0).purposeName, "Select General Distribution");
  chooseGeneralDistribution(21);

  server().clearRequests();
  c->onSubmit();
  ASSERT_TRUE(waitForRequests("/three-year-report", 3));
  // The part of the query that the reports have in common. Whole strings are compared, so the
  // order of the parameters is checked too.
  const std::string rest =
      "&tower_id=11&floor_id=111&property_id=101&room_id=1111&building_part_id=2&general_distribution_id=21";
  EXPECT_EQ(queriesTo("/meters-period-report"), std::vector<std::string>{"building_id=1&year=" + kCurrentYear + rest});
  auto threeYear = queriesTo("/three-year-report");
  std::sort(threeYear.begin(), threeYear.end());  // sent together, they come in any order
  // One Submit sends three of these reports, for purposes 1, 2 and "3,4"; the comma arrives
  // encoded as %2C.
  EXPECT_EQ(threeYear, (std::vector<std::string>{"building_id=1&purpose_id=1&year=" + kCurrentYear + rest,
                                                 "building_id=1&purpose_id=2&year=" + kCurrentYear + rest,
                                                 "building_id=1&purpose_id=3%2C4&year=" + kCurrentYear + rest}));
  EXPECT_TRUE(c->threeYearReport3() && c->annualEnergyReport() && c->metersPeriodReport() &&
              c->distributionEnergyReport() && c->distributionGeneralReport());

  // Details loaded, then the property's placeholder: every level below emptied, nothing asked.
  c->onDetail();
  // The devices must be there first, or finding the list empty further down would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return !c->deviceList.isEmpty(); }));
  server().clearRequests();
  // Index 0 is the placeholder with id 0. Assigning it to the field is enough to start the reset;
  // no other call is needed.
  c->selectedProperty = c->propertyList.at(0);
  settle();
  EXPECT_TRUE(c->towerList.isEmpty() && c->floorList.isEmpty() && c->roomList.isEmpty());
  EXPECT_EQ(c->selectedTower().towerId, 0);
  EXPECT_EQ(c->selectedRoom().roomId, 0);
  EXPECT_TRUE(c->deviceList.isEmpty() && c->groupedDevices.isEmpty());
  EXPECT_TRUE(server().requests().empty());
  // A building part of id 0 empties the distributions and asks for none.
  c->selectedBuildingPart = c->buildingPartList.at(0);
  settle();
  EXPECT_TRUE(c->generalDistributionList.isEmpty());
  EXPECT_TRUE(server().requests().empty());
  // Another building blanks the structure before the new one arrives.
  c->selectedBuilding = c->buildingList.at(2);
  // This is read before the event loop runs again, so it sees the blank structure with id 0 and
  // not the reply for building 2, which the wait below is for.
  EXPECT_EQ(c->buildingStructure().buildingId, 0);
  EXPECT_TRUE(c->propertyList.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return c->buildingStructure().buildingId == 2; }));
}

TEST_F(DashboardTest, TheYearDecidesTheReportYearAndZeroIsLeftOutOfTheThreeYearReports) {
  struct Case {
    std::optional<QString> id;
    std::string year;  // "" : no "year" in the three-year query
  };
  // "2023" is used as it is. "abc" is no number and the third row has no id, so both fall back to
  // the current year. "0" is a number, so it does not fall back: the annual report is sent with
  // year=0, while the three-year reports leave the year out.
  const Case cases[] = {{QStringLiteral("2023"), "2023"},
                        {QStringLiteral("abc"), kCurrentYear},
                        {std::nullopt, kCurrentYear},
                        {QStringLiteral("0"), ""}};
  const auto c = controller();
  waitForStart();
  chooseBuilding(2);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.id.value_or("none").toStdString());
    server().clearRequests();
    // Assigning a year sends the reports by itself, without Submit. What counts as a change is the
    // id and not the year it leads to: "abc" and no id both mean the current year, yet both send a
    // full set.
    c->selectedYear = YearList{row.id};
    ASSERT_TRUE(waitForRequests("/three-year-report", 3));
    EXPECT_EQ(queriesTo("/annual-energy-report"),
              std::vector<std::string>{"building_id=2&year=" + (row.year.empty() ? "0" : row.year)});
    auto threeYear = queriesTo("/three-year-report");
    std::sort(threeYear.begin(), threeYear.end());
    // After sorting, purpose 1 comes first, so front() is the same report in each round.
    EXPECT_EQ(threeYear.front(), "building_id=2&purpose_id=1" + (row.year.empty() ? "" : "&year=" + row.year));
    // Three three-year reports plus one each of annual, meters, distribution energy and
    // distribution general make 7.
    EXPECT_EQ(reportRequests(), 7u);
  }
  // The year already chosen asks for nothing.
  server().clearRequests();
  c->selectedYear = YearList{QStringLiteral("0")};
  settle();
  EXPECT_EQ(reportRequests(), 0u);
}

TEST_F(DashboardTest, WithoutABuildingNothingIsAskedAndOnlyMetersAndDistributionsAreCleared) {
  const auto c = controller();
  waitForStart();
  chooseBuilding(1);
  c->onSubmit();
  // The reports have to be in place before the building is taken away, so that a kept report can
  // be told from one that never came.
  ASSERT_TRUE(
      waitUntil([&] { return c->threeYearReport1() && c->metersPeriodReport() && c->distributionGeneralReport(); }));
  settle();
  server().clearRequests();
  // Back to the placeholder with id 0, which counts as no building. Submit and a change of year
  // are then both tried, as either would normally send reports.
  c->selectedBuilding = c->buildingList.at(0);
  c->onSubmit();
  c->selectedYear = YearList{QStringLiteral("2020")};
  settle();
  EXPECT_EQ(reportRequests(), 0u);
  // The three-year and annual reports still show the earlier building's figures, while the other
  // three are emptied.
  EXPECT_TRUE(c->threeYearReport1() && c->annualEnergyReport());
  EXPECT_FALSE(c->metersPeriodReport() || c->distributionEnergyReport() || c->distributionGeneralReport());
}

TEST_F(DashboardTest, RepliesAreKeptOnlyWhenTheirLoaderAcceptsThem) {
  // One reply per row. After it, kept tells whether a report is still held, or, where holding one
  // is not proof enough, whether it is the right one.
  struct Case {
    const char* name;
    const char* path;
    int status;
    const char* body;
    std::function<bool(DashboardController&)> kept;  // the result holds a report after the reply
  };
  const auto threeYear = [](DashboardController& d) { return d.threeYearReport1().has_value(); };
  const Case cases[] = {
      {"three-year status false keeps the last", "/three-year-report", 200,
       R"({"status": false, "y_label": "", "basic_widget_id": -5, "chart_data": [{"xaxis_title": "Jan"}]})", threeYear},
      {"three-year of another kind", "/three-year-report", 200,
       R"({"status": true, "y_label": "", "basic_widget_id": 21, "chart_data": [{"xaxis_title": "Jan"}]})",
       [](DashboardController& d) {
         // This reply is accepted although its kind yields no chart data. The empty first series
         // shows that it replaced the earlier report.
         return d.threeYearReport1() && d.threeYearReport1()->chartSampleData[0].isEmpty();
       }},
      {"three-year failure keeps the last", "/three-year-report", 500, "", threeYear},
      {"annual without chart data keeps the last", "/annual-energy-report", 200, R"({"status": true, "y_label": ""})",
       [](DashboardController& d) {
         // The reverse of the row above: a first series that still has data shows that the earlier
         // report stayed. has_value() alone could not tell the two apart.
         return d.annualEnergyReport() && !d.annualEnergyReport()->chartSampleData[0].isEmpty();
       }},
      {"meters status false", "/meters-period-report", 200, R"({"status": false})",
       [](DashboardController& d) { return d.metersPeriodReport().has_value(); }},
      {"meters failure", "/meters-period-report", 500, "",
       [](DashboardController& d) { return d.metersPeriodReport().has_value(); }},
      {"distribution status false", "/distribution-energy-report", 200,
       R"({"status": false, "y_label": "", "basic_widget_id": 1})",
       [](DashboardController& d) { return d.distributionEnergyReport().has_value(); }},
      {"malformed distribution", "/distribution-general-report", 200, R"({"status": true})",
       [](DashboardController& d) { return d.distributionGeneralReport().has_value(); }},
  };
  // Matched to the rows by index, so a new row needs its value at the same place. The first four
  // rows, three-year and annual, still hold a report after a bad reply; the last four, meters and
  // distribution, lose theirs.
  const bool expectKept[] = {true, true, true, true, false, false, false, false};
  const auto c = controller();
  waitForStart();
  chooseBuilding(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& row = cases[i];
    SCOPED_TRACE(row.name);
    // The last row's fault has to go first, or this Submit would get the bad reply again and there
    // would be no good report to keep or lose.
    server().clearFaults();
    c->onSubmit();  // an accepted report of every kind first
    ASSERT_TRUE(waitForRequests("/three-year-report", 3));
    ASSERT_TRUE(waitUntil([&] { return c->threeYearReport1() && c->annualEnergyReport() && c->metersPeriodReport(); }));
    server().clearRequests();
    server().setFault("GET", row.path, {.status = row.status ? row.status : 500, .body = row.body});
    // The second Submit meets the fault. Its request is awaited by the row's own path, as the
    // reports are sent together and come in any order.
    c->onSubmit();
    ASSERT_TRUE(waitForRequests(row.path, 1));
    settle();
    EXPECT_EQ(row.kept(*c), expectKept[i]);
  }
}

TEST_F(DashboardTest, DetailsAskForTheDeepestChosenLevel) {
  struct Case {
    const char* level;
    // The fixture is passed in, so a row can make its choices with the same helpers as the tests.
    // The first row adds nothing, because the loop has already chosen building 1.
    std::function<void(DashboardTest&)> choose;
    const char* path;
    const char* query;
  };
  // The deepest choice decides both the path and the id. A tower and a room share
  // /space-device-list and differ in space_id, 11 against 1112. The building part and the general
  // distribution add parameters but do not change the path.
  const Case cases[] = {
      {"building", [](DashboardTest&) {}, "/complex-device-list", "complex_id=1&type_accumulated=1"},
      {"property", [](DashboardTest& t) { t.chooseProperty(101); }, "/property-device-list",
       "property_id=101&type_accumulated=1"},
      {"tower, its floor list loaded",
       [](DashboardTest& t) {
         t.chooseProperty(101);
         t.chooseTower(11);
         ASSERT_TRUE(waitUntil([&] { return t.controller()->floorList.size() > 1; }));
       },
       "/space-device-list", "space_id=11&is_total=0&type_accumulated=1"},
      {"room with both purposes",
       [](DashboardTest& t) {
         t.chooseProperty(101);
         t.chooseTower(11);
         t.chooseFloor(111);
         t.chooseRoom(1112);
         t.chooseBuildingPart(1);
         t.chooseGeneralDistribution(12);
       },
       "/space-device-list",
       "space_id=1112&is_total=0&type_accumulated=1&building_part_id=1&general_distribution_id=12"},
  };
  const auto c = controller();
  waitForStart();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.level);
    chooseBuilding(3);  // a reset of every level below
    chooseBuilding(1);
    // The placeholder counts as one entry, so more than 1 means that the real properties have
    // arrived and can be chosen.
    ASSERT_TRUE(waitUntil([&] { return c->propertyList.size() > 1; }));
    row.choose(*this);
    // The requests set off by the choices must be over before the record is cleared, or a late one
    // would be counted along with those of Details.
    settle();
    server().clearRequests();
    c->onDetail();
    ASSERT_TRUE(waitForRequests(row.path, 1));
    EXPECT_EQ(queriesTo(row.path), std::vector<std::string>{row.query});
    ASSERT_TRUE(waitUntil([&] { return !c->deviceList.isEmpty(); }));
    ASSERT_EQ(c->groupedDevices.size(), 1);
    // The devices of all types together must equal the flat list, so grouping neither drops a
    // device nor lists it twice.
    qsizetype grouped = 0;
    for (const auto& [type, devices] : c->groupedDevices.at(0)) grouped += devices.size();
    EXPECT_EQ(grouped, c->deviceList.size());
  }

  // A reply without devices leaves both lists empty.
  server().clearRequests();
  // The loop ended with a room chosen, so Details still goes to /space-device-list, and the fault
  // is set on that path.
  server().setFault("GET", "/space-device-list", {.status = 200, .body = R"({"status": true, "datapoints": []})"});
  c->onDetail();
  ASSERT_TRUE(waitForRequests("/space-device-list", 1));
  EXPECT_TRUE(c->deviceList.isEmpty());
  EXPECT_TRUE(c->groupedDevices.isEmpty());
}

TEST_F(DashboardTest, OverTakenRepliesAreDropped) {
  const auto c = controller();
  waitForStart();
  // Harbour View's properties come late, after Marina Point's: Marina Point's stay.
  server().setFault("GET", "/building-property-list", {.hold = "late", .times = 1});
  chooseBuilding(1);
  // Requests sent together reach the stand-in in any order: the one to hold goes first.
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));
  chooseBuilding(2);
  ASSERT_TRUE(waitForCallsBut("late"));
  ASSERT_GE(server().requestsTo("/building-property-list").size(), 2u);
  // The old reply is let go after the newer calls are done, so it arrives last. Without a check
  // for overtaken replies it would overwrite the newer list.
  server().release("late");
  settle();
  ASSERT_GT(c->propertyList.size(), 1);
  // The property ids carry their building in the hundreds: 201 / 100 is 2, while 101 / 100 is 1
  // and would come from the late reply. Id 0 is the placeholder.
  for (const Property& p : c->propertyList()) EXPECT_TRUE(p.propertyId == 0 || p.propertyId / 100 == 2) << p.propertyId;
  EXPECT_EQ(c->buildingStructure().buildingId, 2);

  // A late Details answer for the building, overtaken by the property's.
  chooseProperty(201);
  settle();
  server().clearRequests();
  server().setFault("GET", "/complex-device-list", {.hold = "late", .times = 1});
  // With the property back on its placeholder the building is the deepest choice, so the next
  // Details goes to /complex-device-list, where the hold is waiting.
  c->selectedProperty = c->propertyList.at(0);
  settle();
  c->onDetail();
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));  // before the next one is sent
  chooseProperty(201);
  // This second Details asks for property 201, on another path that is not held, so its answer
  // comes in first.
  c->onDetail();
  ASSERT_TRUE(waitForCallsBut("late"));
  ASSERT_GE(server().requestsTo("/complex-device-list").size(), 1u);
  server().release("late");
  settle();
  ASSERT_EQ(c->groupedDevices.size(), 1);
  for (const Device& d : c->deviceList()) EXPECT_TRUE(d.dpId.startsWith(QLatin1String("21"))) << d.dpId.toStdString();

  // A late meters report, sent again meanwhile: the later answer stands.
  server().setFault("GET", "/meters-period-report",
                    {.hold = "late",
                     .status = 200,
                     .body = R"({"status": true, "total_usage": {"stale": {"total": "1", "value_unit": "x"}}})",
                     .times = 1});
  c->onSubmit();
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));  // before the next one is sent
  c->onSubmit();
  ASSERT_TRUE(waitForCallsBut("late"));
  ASSERT_GE(server().requestsTo("/meters-period-report").size(), 2u);
  server().release("late");
  settle();
  ASSERT_TRUE(c->metersPeriodReport());
  EXPECT_NE(c->metersPeriodReport()->totalUsage[0].first().first, "stale");
}

TEST_F(DashboardTest, AnUnauthorizedThreeYearReportEndsTheSession) {
  const auto c = controller();
  waitForStart();
  chooseBuilding(1);
  // The fault is set after the start-up and the choice of building, so the first report request is
  // what meets it.
  server().setFault("GET", "/three-year-report", {.unauthorized = true});
  c->onSubmit();
  ASSERT_TRUE(waitUntil([&] { return !storedToken(); }));
  // A flag that is missing counts the same as one set to false.
  EXPECT_FALSE(prefs()->preferences->getBool(QStringLiteral("login")).value_or(false));
  // Ending the session also takes the controller out of the container, so its lists and choices
  // are not carried into the next session.
  EXPECT_FALSE(reactive::Container::instance().isBuilt<DashboardController>());
}

// The other reports let a 401 through without ending the session.
TEST_F(DashboardTest, AnUnauthorizedMetersReportKeepsTheSession) {
  const auto c = controller();
  waitForStart();
  chooseBuilding(1);
  server().setFault("GET", "/meters-period-report", {.unauthorized = true});
  // The loader is called directly and not through Submit, which would send the three-year reports
  // as well.
  c->getMetersPeriodReport();
  ASSERT_TRUE(waitForRequests("/meters-period-report", 1));
  // The token is expected to stay, so there is no change to wait for; the pause gives the 401 time
  // to be handled before the check.
  settle();
  EXPECT_TRUE(storedToken());
  EXPECT_FALSE(c->metersPeriodReport());
}

}  // namespace
}  // namespace dashboard_test
