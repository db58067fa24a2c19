#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/daily_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/data/repository/location/annual_power_usage_repository.h"
#include "app/ui/widget/chart_actions.h"
#include "reactive/container.h"

namespace integration {
namespace power_usage_controllers_test {

using Json = nlohmann::ordered_json;
using reactive::StatusKind;

constexpr int kDemoAccount = 101;
constexpr const char* kAnnual = "/annual-power-usage";
constexpr const char* kAnnualFilter = "/annual-power-usage-filter";
constexpr const char* kMonthly = "/monthly-power-usage";
constexpr const char* kMonthlyFilter = "/monthly-power-usage-filter";

// Scripts a reply with status 200 and the given JSON as its text, so a "fault" can also be a
// normal answer with chosen contents.
standin::Fault answer(const Json& body, int times = -1) {
  standin::Fault fault;
  fault.status = 200;
  fault.body = body.dump();
  fault.times = times;
  return fault;
}

class PowerUsageControllers : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(kDemoAccount)));
    // server() can be reached from static functions, so its faults and log are not tied to one
    // fixture object. Clearing them after the sign-in starts the counts from zero.
    server().clearFaults();
    server().clearRequests();
    repository = reactive::Container::instance().find<AnnualPowerUsageRepository>();
  }
  void TearDown() override {
    server().clearFaults();
    IntegrationTest::TearDown();
  }

  static std::vector<Json> bodiesTo(const char* path) {
    std::vector<Json> bodies;
    // An empty body becomes a JSON null, because parse() throws on empty text. The list thus keeps
    // one entry per request, in step with countTo().
    for (const auto& r : server().requestsTo(path)) bodies.push_back(r.body.empty() ? Json() : Json::parse(r.body));
    return bodies;
  }
  static size_t countTo(const char* path) { return server().requestsTo(path).size(); }

  // Builds a controller outside the container, which is why initialize() is called by hand. The
  // date is copied into the clock function, since that function outlives this call's parameters.
  std::shared_ptr<MonthlyPowerUsageController> monthly(QDate today, QVariantMap arguments = {}) {
    auto controller =
        std::make_shared<MonthlyPowerUsageController>(repository, std::move(arguments), [today] { return today; });
    controller->initialize();
    return controller;
  }

  std::shared_ptr<AnnualPowerUsageRepository> repository;
};

TEST_F(PowerUsageControllers, AnnualSelectsFirstBuildingAndTypeAndLastYearThenRequestsOnce) {
  const auto controller = reactive::Container::instance().find<AnnualPowerUsageController>();
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
  // Success only says that a table is in. Letting the calls end gives an unwanted second request
  // the chance to show up in the count below.
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(controller->selectedBuilding()->buildingName, "Harbour View");
  EXPECT_EQ(controller->selectedValueType()->id, "1");
  EXPECT_EQ(controller->selectedYear()->id, controller->yearList.at(controller->yearList.size() - 1)->id);
  const auto bodies = bodiesTo(kAnnual);
  ASSERT_EQ(bodies.size(), 1u);
  // The value type's id is the text "1" in the controller but the number 1 in the body, and the
  // two would not compare equal. ordered_json also compares the order of the keys.
  EXPECT_EQ(bodies[0], (Json{{"building", 1}, {"vlt_value_type", 1}, {"year", QDate::currentDate().year()}}));
  EXPECT_EQ(controller->status().value.value(), controller->annualPowerUsageModel());
  EXPECT_EQ(controller->annualPowerUsageModel()->tableDataUpdated.size(), 3);
}

TEST_F(PowerUsageControllers, AnnualRepliesAndFailuresShowTheirStatus) {
  // The braces decide the JSON's shape: {{{"id", "2024"}}} is a list holding one object, [{"id":
  // "2024"}]. With one pair fewer it would be the bare object.
  const Json filter{{"user_buildings_list", {{{"building_id", "1"}, {"building_name", "A"}}}},
                    {"value_types_list", {{{"id", "1"}, {"vlt_title", "kWh"}}}},
                    {"year_list", {{{"id", "2024"}}}}};
  struct Case {
    const char* name;
    // An unset fault leaves the request to the server's own data. The cases without a tableFault
    // expect no table request at all.
    std::optional<standin::Fault> filterFault;
    std::optional<standin::Fault> tableFault;
    StatusKind kind;
    QString message;  // "" for any non-empty text
    size_t tableRequests;
  };
  standin::Fault failing;
  failing.status = 500;
  const Case cases[] = {
      {"status false", answer(filter), answer({{"status", false}, {"table_data", Json::array()}}), StatusKind::Error,
       "Status Failed", 1},
      {"no rows",
       answer(filter),
       answer({{"status", true}, {"title", "t"}, {"table_data", Json::array()}}),
       StatusKind::Empty,
       {},
       1},
      {"failed table", answer(filter), failing, StatusKind::Error, {}, 1},
      // Without years nothing can be asked: the screen keeps loading, as it should.
      {"empty years",
       answer({{"user_buildings_list", filter["user_buildings_list"]},
               {"value_types_list", filter["value_types_list"]},
               {"year_list", Json::array()}}),
       std::nullopt,
       StatusKind::Loading,
       {},
       0},
      // Formerly an endless progress indicator: a failed filter now says why.
      {"failed filter", failing, std::nullopt, StatusKind::Error, {}, 0},
      {"id that is no number",
       answer({{"user_buildings_list", {{{"building_id", "B-1"}}}},
               {"value_types_list", filter["value_types_list"]},
               {"year_list", filter["year_list"]}}),
       std::nullopt, StatusKind::Error, "Invalid id: \"B-1\" is not a whole number", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearFaults();
    server().clearRequests();
    if (c.filterFault) server().setFault("GET", kAnnualFilter, *c.filterFault);
    if (c.tableFault) server().setFault("POST", kAnnual, *c.tableFault);
    // The container keeps the controller it built, so the one from the case before has to go or
    // find() would return it. The faults are set beforehand because the new controller asks for
    // its filters without a further call.
    reactive::Container::instance().remove<AnnualPowerUsageController>();
    const auto controller = reactive::Container::instance().find<AnnualPowerUsageController>();
    // Waiting for the calls to end could succeed before the first one has begun, so the filter
    // request has to be seen first. The case that stays at Loading offers no change of status to
    // wait for.
    ASSERT_TRUE(waitUntil([&] { return countTo(kAnnualFilter) == 1; }));
    ASSERT_TRUE(waitForCalls());
    EXPECT_EQ(controller->status().kind, c.kind);
    if (c.kind == StatusKind::Error) {
      EXPECT_FALSE(controller->status().message.isEmpty());
      if (!c.message.isEmpty()) {
        EXPECT_EQ(controller->status().message, c.message);
      }
    }
    EXPECT_EQ(countTo(kAnnual), c.tableRequests);
  }
}

TEST_F(PowerUsageControllers, SyncWithASelectionMissingRequestsNothing) {
  // The reply has no value_types_list, so a building and a year can be selected but no value type.
  server().setFault("GET", kAnnualFilter,
                    answer({{"user_buildings_list", {{{"building_id", "1"}}}}, {"year_list", {{{"id", "2024"}}}}}));
  const auto controller = reactive::Container::instance().find<AnnualPowerUsageController>();
  ASSERT_TRUE(waitUntil([&] { return controller->selectedYear() != nullptr; }));
  ASSERT_TRUE(waitForCalls());
  server().clearRequests();
  // Compared around loadData() to show that it starts no call; the path count further down covers
  // only the table requests.
  const int started = calls().started();
  QCoro::waitFor(controller->loadData());
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(calls().started(), started);
  EXPECT_EQ(countTo(kAnnual), 0u);
  EXPECT_TRUE(controller->status().isLoading());
}

TEST_F(PowerUsageControllers, OnlyTheLatestRequestsReplyIsShown) {
  const auto controller = reactive::Container::instance().find<AnnualPowerUsageController>();
  // The first load must be over before the hold is set, or the hold would catch its reply instead
  // of the one for building 2.
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
  // The next reply (building 2) is held until the one after it (building 4) is in.
  server().setFault("POST", kAnnual, {.hold = "late", .times = 1});
  server().clearRequests();
  controller->selectedBuilding = controller->userBuildingsList.at(1);
  // The request for building 2 must have reached the server before the next selection, so that it
  // is the one to use up the single hold.
  ASSERT_TRUE(waitUntil([] { return countTo(kAnnual) == 1; }));
  controller->selectedBuilding = controller->userBuildingsList.at(3);
  // Building 4's reply is dealt with here while building 2's stays open, so release() makes the
  // older request the last one answered.
  ASSERT_TRUE(waitForCallsBut("late"));
  EXPECT_EQ(countTo(kAnnual), 2u);
  server().release("late");
  ASSERT_TRUE(waitForCalls()) << "both replies are in, the held one last";
  ASSERT_TRUE(controller->status().isSuccess());
  // Both replies are successful, so the status cannot tell them apart; the title names the
  // building whose rows are on show.
  EXPECT_TRUE(controller->annualPowerUsageModel()->title.startsWith("Rhine Campus"))
      << controller->annualPowerUsageModel()->title.toStdString();
}

TEST_F(PowerUsageControllers, MonthlyDefaultsFollowTheInjectedDate) {
  struct Case {
    QDate today;
    int month1, year1, month2, year2;
  };
  // The first pair is the month before today, the second the month before that. From 10 February
  // 2025 they are January 2025 and December 2024, so each year has to follow its own month. 31
  // March is there because February has no such day.
  const Case cases[] = {
      {{2025, 3, 15}, 2, 2025, 1, 2025},
      {{2025, 3, 31}, 2, 2025, 1, 2025},
      {{2025, 2, 10}, 1, 2025, 12, 2024},
      {{2025, 1, 5}, 12, 2024, 11, 2024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
    server().clearRequests();
    const auto controller = monthly(c.today);
    ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
    ASSERT_TRUE(waitForCalls());
    const auto bodies = bodiesTo(kMonthly);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(
        bodies[0],
        (Json{{"building", 1}, {"month1", c.month1}, {"year1", c.year1}, {"month2", c.month2}, {"year2", c.year2}}));
    EXPECT_EQ(countTo(kMonthlyFilter), 1u);
  }
}

TEST_F(PowerUsageControllers, AMissingDefaultMonthOrYearFallsBackToTheLast) {
  // February is missing, so the first month falls back to March, the last entry. The year 2025 is
  // present but not last, which shows that the fallback applies only when the default is not
  // found.
  server().setFault("GET", kMonthlyFilter,
                    answer({{"user_buildings_list", {{{"building_id", "1"}}}},
                            {"month_list", {{{"id", "1"}, {"name", "January"}}, {{"id", "3"}, {"name", "March"}}}},
                            {"year_list", {{{"id", "2024"}}, {{"id", "2025"}}, {{"id", "2026"}}}}}));
  const auto controller = monthly({2025, 3, 15});  // defaults February and January 2025
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
  EXPECT_EQ(controller->selectedMonth1()->name, "March");  // no February: the last
  EXPECT_EQ(controller->selectedMonth2()->name, "January");
  EXPECT_EQ(controller->selectedYear1()->id, "2025");
  EXPECT_EQ(controller->monthList1.size(), 2);
  EXPECT_EQ(controller->monthList2.size(), 2);
}

TEST_F(PowerUsageControllers, AlertModeRequestsOnlyTheAlertsComparisonOnce) {
  const auto controller = monthly({2025, 3, 15}, {{QStringLiteral("notificationAlertId"), 1001}});
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
  // Comparing whole lists checks the number of requests, the alert id and the absence of building,
  // month and year keys at once.
  EXPECT_EQ(bodiesTo(kMonthly), (std::vector<Json>{{{"notification_alert_id", 1001}}}));
  EXPECT_EQ(countTo(kMonthlyFilter), 0u);
  // The sync action has no selections to send.
  ASSERT_TRUE(waitForCalls());
  const int started = calls().started();
  QCoro::waitFor(controller->loadData());
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(calls().started(), started);
  EXPECT_EQ(countTo(kMonthly), 1u);
}

// The demo program's monthly comparison alert opens a comparison with rows, as its card promises.
TEST_F(PowerUsageControllers, TheShowcaseComparisonAlertOpensRows) {
  for (const int alert : {1001, 1005}) {
    SCOPED_TRACE(alert);
    const auto controller = monthly({2025, 3, 15}, {{QStringLiteral("notificationAlertId"), alert}});
    // An error ends this wait too, so the assertion below can print its message instead of the
    // wait running out. The count rules out a status read before anything was asked.
    ASSERT_TRUE(waitUntil([&] { return !controller->status().isLoading() && countTo(kMonthly) > 0; }));
    ASSERT_TRUE(controller->status().isSuccess()) << controller->status().message.toStdString();
    // The next pass waits for a count above 0, which this pass's request would already satisfy.
    server().clearRequests();
  }
}

TEST_F(PowerUsageControllers, MonthlyFailuresAndStaleRepliesDoNotHangOrWin) {
  standin::Fault failing;
  failing.status = 500;
  server().setFault("GET", kMonthlyFilter, failing);
  const auto failed = monthly({2025, 3, 15});
  ASSERT_TRUE(waitUntil([&] { return failed->status().isError(); }));
  EXPECT_FALSE(failed->status().message.isEmpty());
  // The second controller needs working filter lists, so the failure is lifted before it is built.
  server().clearFaults();

  const auto controller = monthly({2025, 3, 15});
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess(); }));
  server().setFault("POST", kMonthly, {.hold = "late", .times = 1});
  server().clearRequests();
  // A reply without rows would turn the status to Empty if it were applied, so the Success at the
  // end shows that it was not.
  controller->selectedBuilding = controller->userBuildingsList.at(2);  // Maas Office: no rows, held
  ASSERT_TRUE(waitUntil([] { return countTo(kMonthly) == 1; }));
  controller->selectedBuilding = controller->userBuildingsList.at(3);
  ASSERT_TRUE(waitForCallsBut("late"));
  EXPECT_EQ(countTo(kMonthly), 2u);
  server().release("late");
  ASSERT_TRUE(waitForCalls());
  EXPECT_TRUE(controller->status().isSuccess());  // the held empty reply came last and was dropped
}

TEST_F(PowerUsageControllers, DeviceChartsPostTheirCardsValuesAndKeepOnlyUsableAnswers) {
  const auto daily = reactive::Container::instance().find<DailyPowerUsageController>();
  struct Case {
    const char* name;
    DailyComparisonRequest r;
    Json body;
  };
  // The day and the alert id keep their defaults here and must not appear in the body.
  DailyComparisonRequest filterMode;
  filterMode.building = 3;
  filterMode.month1 = 1;
  filterMode.year1 = 2025;
  filterMode.month2 = 12;
  filterMode.year2 = 2024;
  filterMode.deviceId = 17;
  DailyComparisonRequest alertMode;
  alertMode.notificationAlertId = 1001;
  alertMode.deviceId = 18;
  const Case cases[] = {
      {"filter mode",
       filterMode,
       {{"building", 3}, {"month1", 1}, {"year1", 2025}, {"month2", 12}, {"year2", 2024}, {"device_id", 17}}},
      {"alert mode", alertMode, {{"notification_alert_id", 1001}, {"device_id", 18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearRequests();
    const auto& r = c.r;
    // loadChart() takes the two months side by side and the two years at the end, unlike the
    // body's order. The numbers set in filter mode all differ, so a swap such as month 1 for month
    // 12 would show in the body.
    const auto outcome = run(
        daily->loadChart(r.building, r.day, r.deviceId, r.month1, r.month2, r.notificationAlertId, r.year1, r.year2));
    // First that the call ended with a value at all, then that this value reports a chart.
    ASSERT_TRUE(outcome.value);
    EXPECT_TRUE(*outcome.value);
    EXPECT_EQ(bodiesTo(kMonthly), std::vector<Json>{c.body});
  }
  // An answer without a chart leaves the last chart in place.
  const auto kept = daily->monthlyPowerUsageModel();
  // With zeros throughout, the call still ends normally but reports false, and the model must be
  // the same one as before.
  const auto none = run(daily->loadChart(0, 0, 0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(none.value);
  EXPECT_FALSE(*none.value);
  EXPECT_EQ(daily->monthlyPowerUsageModel(), kept);
}

}  // namespace power_usage_controllers_test
}  // namespace integration
