/*
 * Runs the operator and leakage report controllers against a local test server and checks both
 * what they show and which requests they send. A test scripts an answer, opens a controller
 * through the container, waits for its status to settle and then reads the server's request log.
 * Caching is judged by request counts, and the order of late replies by holding one answer back
 * and releasing it after the newer ones have come. A script has to be set before the request it is
 * meant for is sent, because it serves a single request.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/data/boxes/operator_report_model_box.h"
#include "app/data/boxes/report_drill_down_model_box.h"
#include "app/data/model/chart/chart_json.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/repository/operator/operator_report_repository.h"
#include "app/data/shared/my_preferences.h"
#include "helpers/box_functions.h"
#include "reactive/container.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;
using Kind = reactive::StatusKind;

const std::string kBase = "/api/mobile-app";

// Shared steps for the tests below. The controllers live in the container, not in the fixture, so
// a test that wants a fresh start removes the controller there and opens it again.
class ReportServer : public IntegrationTest {
 protected:
  // The session and the boxes are ready before a test first asks for a controller. No controller
  // is built here, which leaves a test time to script the very first request.
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    openBoxes();
  }
  // Asking the container builds the controller if there is none, and building it starts its first
  // requests. After a remove the same call therefore gives a new controller that loads again.
  static std::shared_ptr<OperatorReportController> operatorController() {
    return reactive::Container::instance().find<OperatorReportController>();
  }
  static std::shared_ptr<AdvancedReportingController> leakage() {
    return reactive::Container::instance().find<AdvancedReportingController>();
  }
  // Counts the requests logged since the test began, so a test compares totals or differences, not
  // the requests of one step.
  static std::size_t count(const std::string& path) { return server().requestsTo(kBase + path).size(); }
  // The fault is taken by value so that times can be set to 1 here whatever the caller passed. The
  // next matching request gets the scripted answer and the one after it the server's own, which is
  // what lets a held request be overtaken.
  static void script(const char* method, const std::string& path, standin::Fault fault) {
    fault.times = 1;
    server().setFault(method, path, fault);
  }
  // An answer that waits until the test releases "late".
  static standin::Fault heldBack() { return {.hold = "late"}; }
  static standin::Fault answer(int status, std::string body = "") {
    standin::Fault fault;
    fault.status = status;
    fault.body = std::move(body);
    return fault;
  }
  // Opens the operator report and waits until its first report has settled.
  static std::shared_ptr<OperatorReportController> openOperator() {
    // Settled means no longer loading: success, empty and error all end the wait, and the caller
    // checks which one it was. A timeout is recorded as a failure but the controller is still
    // returned.
    const auto c = operatorController();
    EXPECT_TRUE(waitUntil([&] { return !c->status().isLoading(); }));
    return c;
  }
  static std::shared_ptr<AdvancedReportingController> openLeakage() {
    const auto c = leakage();
    EXPECT_TRUE(waitUntil([&] { return !c->status().isLoading(); }));
    return c;
  }
  // Selects the first entry that matches, as a user would from the list. T is named at the call
  // because a lambda cannot be deduced as a std::function. Without a match the selection stays as
  // it was and the test is marked as failed.
  template <class T>
  static void choose(reactive::List<std::shared_ptr<T>>& list, reactive::Value<std::shared_ptr<T>>& selection,
                     const std::function<bool(const T&)>& which) {
    for (const auto& entry : list())
      if (which(*entry)) return selection.set(entry);
    ADD_FAILURE() << "no such entry";
  }
  static Json body(const standin::LoggedRequest& request) { return Json::parse(request.body); }
  // Json is an ordered_json, so the names come back in the order they were sent. The comparisons
  // below thus check the order of the fields as well as their names.
  static QStringList keys(const Json& json) {
    QStringList out;
    for (const auto& item : json.items()) out.append(QString::fromStdString(item.key()));
    return out;
  }
};

// Models are compared as shared pointers, so equality means the very same object and not just
// equal contents. That is how the test tells a stored report from one that was read anew.
TEST_F(ReportServer, OperatorOpensAtTheFirstReportAndASeenReportNeedsNoRequest) {
  auto c = openOperator();
  ASSERT_TRUE(c->status().isSuccess()) << int(c->status().kind) << c->status().message.toStdString();
  EXPECT_EQ(c->selectedContract()->contractsId, 1);
  EXPECT_EQ(c->selectedReport()->reportId, 11);
  EXPECT_EQ(c->contractList.size(), 3);
  const auto reports = server().requestsTo(kBase + "/operator-report");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].param("contract_id"), "1");
  EXPECT_EQ(reports[0].param("report_tab_id"), "11");
  // The whole report is asked for without year_month; the parameter is left out, not sent empty.
  EXPECT_FALSE(reports[0].hasParam("year_month"));
  EXPECT_EQ(server().requestsTo(kBase + "/operator-report-list").at(0).param("contract_id"), "1");
  const auto first = c->operatorReportModel();
  EXPECT_EQ(c->operatorReportModelBox->getData(1, 11, {}), first);

  // A new visit: the report comes from the box.
  reactive::Container::instance().remove<OperatorReportController>();
  // The request count stays at 1 and the pointer is the one from the first visit, so the new
  // controller took the report from the box.
  c = openOperator();
  EXPECT_TRUE(c->status().isSuccess());
  EXPECT_EQ(count("/operator-report"), 1u);
  EXPECT_EQ(c->operatorReportModel(), first);

  // Sync always asks and replaces the stored record.
  run(c->loadData(false));
  EXPECT_EQ(count("/operator-report"), 2u);
  EXPECT_NE(c->operatorReportModel(), first);
  EXPECT_EQ(c->operatorReportModelBox->getData(1, 11, {}), c->operatorReportModel());
}

// Every report of the demo draws one labelled column per month or per day.
TEST_F(ReportServer, EachReportDrawsOneLabelledColumnPerRow) {
  const auto c = openOperator();
  struct Case {
    qint64 contract, report;
    int columns, labelLength;
  };
  // Contract, report, number of columns and label length. A label of 7 characters is a year-month
  // such as 2024-01, one of 10 a full date such as 2024-01-05.
  for (const Case& each : {Case{1, 11, 6, 7}, Case{1, 12, 14, 10}, Case{2, 21, 6, 7}}) {
    SCOPED_TRACE(each.report);
    const auto report =
        run(c->repository->getOperatorReport(false, each.contract, each.report, {})).value.value_or(nullptr);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->chartSampleData.size(), 1);
    QStringList labels;
    for (const auto& point : report->chartSampleData[0]) labels << chart_json::plainText(point->x);
    EXPECT_EQ(labels.size(), each.columns);
    // If two rows shared a label, the list would shrink here and the second count would fall short
    // of columns.
    labels.removeDuplicates();
    EXPECT_EQ(labels.size(), each.columns) << "one column per row";
    for (const auto& label : labels) EXPECT_EQ(label.size(), each.labelLength) << label.toStdString();
  }
}

TEST_F(ReportServer, AContractWithoutReportsShowsNoRecordsAndAnotherContractItsFirstReport) {
  const auto c = openOperator();
  choose<ContractList>(c->contractList, c->selectedContract, [](const ContractList& x) { return x.contractsId == 3; });
  // Checked before any wait: the old contract's reports must be gone as soon as the selection
  // changes, not when the new list arrives.
  EXPECT_TRUE(c->reportList.isEmpty()) << "cleared at once";
  ASSERT_TRUE(waitUntil([&] { return c->status().isEmpty(); }));
  EXPECT_FALSE(c->selectedReport());
  choose<ContractList>(c->contractList, c->selectedContract, [](const ContractList& x) { return x.contractsId == 2; });
  ASSERT_TRUE(waitUntil([&] { return c->status().isSuccess() && c->selectedReport(); }));
  EXPECT_EQ(c->selectedReport()->reportId, 21);
  // The shown report must belong to the new contract too; a selection that moved on while the old
  // report stayed would pass the line above.
  EXPECT_EQ(c->status().value->get()->contractsId, 2);
}

TEST_F(ReportServer, ALateReportListOfAnEarlierContractIsDropped) {
  const auto c = openOperator();
  script("GET", "/operator-report-list", heldBack());
  choose<ContractList>(c->contractList, c->selectedContract, [](const ContractList& x) { return x.contractsId == 2; });
  // Requests sent together reach the stand-in in any order: the one to hold goes first.
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));
  // Going back to contract 1 sends a list request again. With the one at opening and the held one
  // for contract 2 that makes the three counted below.
  choose<ContractList>(c->contractList, c->selectedContract, [](const ContractList& x) { return x.contractsId == 1; });
  ASSERT_TRUE(waitForCallsBut("late"));
  ASSERT_EQ(count("/operator-report-list"), 3u);
  ASSERT_TRUE(c->selectedReport());
  EXPECT_EQ(c->selectedReport()->reportId, 11);
  // The late list comes now and is dropped once no call is in flight.
  server().release("late");
  // Waiting for all calls makes sure the late list has been handled before the checks are
  // repeated; without it they could pass because nothing had arrived yet.
  ASSERT_TRUE(waitForCalls());
  ASSERT_TRUE(c->selectedReport());
  EXPECT_EQ(c->selectedReport()->reportId, 11);
  EXPECT_EQ(c->reportList.size(), 2);
  EXPECT_EQ(c->status().value->get()->contractsId, 1);
}

// Three starts in one test: the contract list fails, the report list fails, and finally a running
// session is refused.
TEST_F(ReportServer, FailuresShowTheirMessageAndASignOutEndsTheSession) {
  script("GET", "/operator-contract-list", answer(500));
  auto c = openOperator();
  EXPECT_EQ(c->status().kind, Kind::Error);
  EXPECT_FALSE(c->status().message.isEmpty());
  // A failed contract list stops the start, so no report list is asked for.
  EXPECT_EQ(count("/operator-report-list"), 0u);

  // The failed controller has to go first, since the container would otherwise hand it back and
  // send nothing.
  reactive::Container::instance().remove<OperatorReportController>();
  script("GET", "/operator-report-list", answer(500));
  c = openOperator();
  EXPECT_EQ(c->status().kind, Kind::Error);

  reactive::Container::instance().remove<OperatorReportController>();
  c = openOperator();
  standin::Fault refused;
  refused.unauthorized = true;
  script("GET", "/operator-report", refused);
  // Loading with false passes the box by, so the request is sure to go out and meet the refusal.
  run(c->loadData(false));
  EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
  // isBuilt asks without building; find would create a new controller and hide that the old one
  // was removed.
  EXPECT_FALSE(reactive::Container::instance().isBuilt<OperatorReportController>()) << "deleted at sign-out";
}

TEST_F(ReportServer, MonthAndDayDrillDownsUseTheirCacheRules) {
  auto c = openOperator();
  ASSERT_TRUE(run(c->loadMonthlyData(true, "2024-01")).value);
  ASSERT_TRUE(c->monthReportModel());
  EXPECT_EQ(c->monthReportModel(), c->operatorReportModelBox->getData(1, 11, "2024-01"));
  EXPECT_EQ(chart_json::plainText(c->monthReportModel()->chartSampleData[0][0]->x), "2024-01-01");
  const auto months = server().requestsTo(kBase + "/operator-report");
  EXPECT_EQ(months.back().param("year_month"), "2024-01");
  run(c->loadMonthlyData(true, "2024-01"));
  // The comparison is with the number logged before the second opening, so the test need not know
  // how many requests the start took.
  EXPECT_EQ(count("/operator-report"), months.size()) << "the second opening is answered by the box";

  // A day whose answer echoes the date is found again; one answered with another date never is.
  ASSERT_TRUE(run(c->loadDateData(true, "2024-01-05")).value);
  run(c->loadDateData(true, "2024-01-05"));
  EXPECT_EQ(count("/report-drill-down"), 1u);
  EXPECT_EQ(server().requestsTo(kBase + "/report-drill-down").at(0).param("date"), "2024-01-05");
  ASSERT_TRUE(c->reportDrillDownModel());
  EXPECT_GT(c->reportDrillDownModel()->tableDataUpdated.size(), 0);
  // The answer is stored under the date it carries, "5 Jan", while the lookup uses the date asked
  // for, 2024-01-06. Both passes therefore miss the box and send a request: 1 + 2 = 3. The script
  // is set again in the loop because it serves one request.
  for (int i = 0; i < 2; ++i) {
    script("GET", "/report-drill-down", answer(200, R"({"status":true,"date":"5 Jan","table_data":[{"a":1}]})"));
    run(c->loadDateData(true, "2024-01-06"));
  }
  EXPECT_EQ(count("/report-drill-down"), 3u);
  EXPECT_TRUE(c->reportDrillDownModelBox->getData(1, 11, "5 Jan"));
  // A refresh asks again.
  run(c->loadDateData(false, "2024-01-05"));
  EXPECT_EQ(count("/report-drill-down"), 4u);
  // A day without rows clears the drill-down.
  run(c->loadDateData(true, "2024-01-07"));
  EXPECT_FALSE(c->reportDrillDownModel());

  // With nothing chosen both fail without asking.
  c->selectedReport = nullptr;
  const std::size_t before = server().requests().size();
  EXPECT_TRUE(run(c->loadDateData(true, "2024-01-05")).message);
  EXPECT_TRUE(run(c->loadMonthlyData(true, "2024-02")).message);
  EXPECT_EQ(server().requests().size(), before);
}

TEST_F(ReportServer, TheLeakageCascadeRunsToTheFirstDataPointsReport) {
  const auto c = openLeakage();
  ASSERT_TRUE(c->status().isSuccess());
  EXPECT_EQ(c->selectedDevice()->id, "111111");
  const auto options = server().requestsTo(kBase + "/water-leakage-options");
  // One request fills one of the seven lists, from the value type down to the device. The first
  // goes out with filter_type "init", and later ones add the choices made so far.
  ASSERT_EQ(options.size(), 7u);
  EXPECT_EQ(keys(body(options[0])), (QStringList{"user_id", "filter_type"}));
  EXPECT_EQ(body(options[0])["user_id"], 3);
  EXPECT_EQ(body(options[0])["filter_type"], "init");
  EXPECT_EQ(keys(body(options[1])), (QStringList{"user_id", "selected_vlt_value_type", "filter_type"}));
  EXPECT_EQ(body(options[1])["filter_type"], "company");
  EXPECT_EQ(body(options[2])["selected_company"], "1");
  EXPECT_EQ(body(options[6])["filter_type"], "datapoints");
  EXPECT_EQ(
      keys(body(options[6])),
      (QStringList{"user_id", "selected_vlt_value_type", "selected_company", "selected_building",
                   "selected_building_tower", "selected_building_floor", "selected_building_office", "filter_type"}));
  const auto reports = server().requestsTo(kBase + "/water-leakage-average-comparision-report");
  ASSERT_EQ(reports.size(), 1u);
  // The report takes the same choices under names without the "selected_" prefix and adds
  // device_id.
  EXPECT_EQ(keys(body(reports[0])), (QStringList{"user_id", "vlt_value_type", "company", "building", "building_tower",
                                                 "building_floor", "building_office", "device_id"}));
  EXPECT_EQ(body(reports[0])["device_id"], "111111");

  // The same entry again sends nothing.
  const int started = calls().started();
  // Setting the selection to the entry it already holds must not restart the cascade. The number
  // of started calls is compared as well, so a call that has not reached the server would also be
  // noticed.
  c->selectedBuilding = c->selectedBuilding();
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(calls().started(), started);
  EXPECT_EQ(count("/water-leakage-options"), 7u);

  // Another building empties the lists below at once; the towers request still carries the old
  // tower, floor and office.
  choose<water_leakage::BuildingList>(c->buildingList, c->selectedBuilding, [](const auto& b) { return b.id == "12"; });
  EXPECT_TRUE(c->buildingTowerList.isEmpty());
  EXPECT_TRUE(c->deviceList.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return count("/water-leakage-options") > 7; }));
  // Seven requests were sent at the start, so index 7 is the first one caused by the new building.
  const Json towers = body(server().requestsTo(kBase + "/water-leakage-options").at(7));
  EXPECT_EQ(towers["filter_type"], "towers");
  EXPECT_EQ(towers["selected_building"], "12");
  EXPECT_EQ(towers["selected_building_tower"], "111");
  ASSERT_TRUE(waitUntil([&] { return c->status().isSuccess() && c->selectedDevice()->id == "121111"; }));

  // A device without a chart shows no records; a level without entries ends the cascade there.
  choose<water_leakage::DeviceList>(c->deviceList, c->selectedDevice, [](const auto& d) { return d.id == "121114"; });
  ASSERT_TRUE(waitUntil([&] { return c->status().isEmpty(); }));
  const std::size_t before = count("/water-leakage-options");
  choose<water_leakage::CompanyList>(c->companyList, c->selectedCompany, [](const auto& x) { return x.id == "2"; });
  // The buildings, then the towers of building 21: none.
  ASSERT_TRUE(waitUntil([&] { return count("/water-leakage-options") == before + 2; }));
  // The wait before counting again shows that no third request follows: building 21 has no towers,
  // so there is nothing to ask floors for.
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(count("/water-leakage-options"), before + 2);
  EXPECT_EQ(c->selectedBuilding()->id, "21");
  EXPECT_TRUE(c->buildingTowerList.isEmpty());
  EXPECT_TRUE(c->status().isEmpty());
}

// With company_dropdown false the second request asks for buildings where it otherwise asks for
// companies, and it leaves selected_company out altogether.
TEST_F(ReportServer, WithoutCompaniesTheCascadeSkipsThatLevel) {
  script("POST", "/water-leakage-options",
         answer(200, R"({"company_dropdown":false,"vlt_value_type_list":[{"id":"1","name":"Water"},{"name":"x"}]})"));
  const auto c = openLeakage();
  // An entry without an id is kept in the list under its name.
  EXPECT_EQ(c->vltValueTypeList.at(1)->name, "x");
  const Json second = body(server().requestsTo(kBase + "/water-leakage-options").at(1));
  EXPECT_EQ(second["filter_type"], "buildings");
  EXPECT_FALSE(second.contains("selected_company"));
}

TEST_F(ReportServer, LateLeakageRepliesOfEarlierChoicesAreDropped) {
  auto c = openLeakage();
  ASSERT_TRUE(c->status().isSuccess());
  // Buildings: the first one's towers come late.
  const std::string report = "/water-leakage-average-comparision-report";
  const std::size_t reportsBefore = count(report);
  // The next options request is the one for the towers of building 12, so that is the reply held
  // back.
  script("POST", "/water-leakage-options", heldBack());
  choose<water_leakage::BuildingList>(c->buildingList, c->selectedBuilding, [](const auto& b) { return b.id == "12"; });
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));  // before the next one is sent
  choose<water_leakage::BuildingList>(c->buildingList, c->selectedBuilding, [](const auto& b) { return b.id == "11"; });
  // The earlier report stays shown while the levels refill: wait for the new chain's own report,
  // then release the towers of building 12 and wait until they have come too.
  ASSERT_TRUE(waitForCallsBut("late"));
  // Just building 11's chain reached a report; the chain of building 12 is still waiting for its
  // towers.
  ASSERT_EQ(count(report), reportsBefore + 1);
  ASSERT_TRUE(c->status().isSuccess());
  ASSERT_FALSE(c->deviceList.isEmpty());
  server().release("late");
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(count(report), reportsBefore + 1);
  EXPECT_EQ(c->selectedBuildingTower()->id, "111");
  EXPECT_EQ(c->selectedDevice()->id, "111111");

  // Devices: D1's report comes late, D2's is shown.
  script("POST", report, heldBack());
  // The report for device 111113 is held while the one for 111112 is answered. The count is then
  // three above the start: one from the building change and two from the devices.
  choose<water_leakage::DeviceList>(c->deviceList, c->selectedDevice, [](const auto& d) { return d.id == "111113"; });
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));  // before the next one is sent
  choose<water_leakage::DeviceList>(c->deviceList, c->selectedDevice, [](const auto& d) { return d.id == "111112"; });
  ASSERT_TRUE(waitForCallsBut("late"));
  ASSERT_EQ(count(report), reportsBefore + 3);
  ASSERT_TRUE(c->status().isSuccess());
  EXPECT_EQ(c->status().value->get()->chartData[0]->basicWidgetId, BasicWidgetId::chart29);
  server().release("late");
  ASSERT_TRUE(waitForCalls()) << "both reports have come, the late one last";
  ASSERT_TRUE(c->status().isSuccess());
  // Checked once more after the release: the late report must not replace the chart29 of the
  // device chosen last.
  EXPECT_EQ(c->status().value->get()->chartData[0]->basicWidgetId, BasicWidgetId::chart29);

  // A failed first request shows its message and stops the start.
  reactive::Container::instance().remove<AdvancedReportingController>();
  script("POST", "/water-leakage-options", answer(500));
  c = openLeakage();
  EXPECT_EQ(c->status().kind, Kind::Error);
  // With the first request failed there are no value types, so the cascade has nothing to go on
  // from.
  EXPECT_TRUE(c->vltValueTypeList.isEmpty());
}

}  // namespace
}  // namespace integration
