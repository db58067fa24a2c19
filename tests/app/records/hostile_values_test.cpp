// Every reader against hostile values: each key of a real answer of the stand-in, in turn, holds
// a value of another kind, an integer past 64 bits, a deep list, ... The reader either reads it
// or fails with FormatError; nothing else escapes it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/core/network/api_client.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/alert/user_alert_notification_sync_model.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/dashboard/building_part_list.h"
#include "app/data/model/dashboard/distribution_energy_report_model.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/meter_usage_data.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/period_filter_model.h"
#include "app/data/model/dashboard/three_year_report_model.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/location/annual_power_usage_filter_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/building_information.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/model/location/monthly_power_usage_filter_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/building_list_data.h"
#include "app/data/model/location/device.h"
#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_contract_report_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"
#include "app/data/model/tickets/ticket_gallery_model.h"
#include "app/data/model/tickets/ticket_history_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/user_login/user_login_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/data/provider/advanced_reporting/advanced_report_service.h"
#include "app/data/provider/alert/alert_service.h"
#include "app/data/provider/dashboard/dashboard_service.h"
#include "app/data/provider/home_modules/home_module_service.h"
#include "app/data/provider/local/view_tab_service.h"
#include "app/data/provider/location/annual_power_usage_service.h"
#include "app/data/provider/location/building_map_service.h"
#include "app/data/provider/operator/operator_report_service.h"
#include "app/data/provider/tickets/ticket_service.h"
#include "app/data/provider/user_login/user_login_service.h"
#include "app/data/provider/user_module_privilege/user_module_privilege_service.h"
#include "app/data/shared/my_preferences.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;

// What each key takes in turn.
Json hostileValues() {
  // Each of the 200 rounds wraps the value so far in a one-element list, so the result is the
  // integer 1 under 200 levels of lists. It tries readers that walk nested values by recursion.
  Json deep = 1;
  for (int i = 0; i < 200; ++i) deep = Json::array({deep});
  // Fourteen values, each wrong for a reader in its own way: integers beyond the signed 64-bit
  // range and at its lower end, a finite real no 64-bit integer can hold, a negative fraction,
  // texts that are empty, too large as a number or no number, and then other kinds, empty
  // containers and nested ones. A new value here is tried at every path of every answer swept.
  return Json::array({
      Json(18446744073709551615ull),  // 2^64 - 1
      Json(9223372036854775808ull),   // 2^63
      Json(std::numeric_limits<qint64>::min()),
      Json(1e308),
      Json(-0.5),
      Json(""),
      Json("1e999"),
      Json("not a number"),
      Json(true),
      Json(nullptr),
      Json::array(),
      Json::object(),
      Json::array({Json::object({{"a", Json::array({1, "b"})}})}),
      deep,
  });
}

// Every place of `json` that a reader may look at: each key of each object, and the first
// element of each list (the others are read alike).
void collectPaths(const Json& json, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // A container's own path goes out before the paths below it, and the root is never added, so the
  // answer keeps its outer kind. For {"data": [{"id": 1}, {"id": 2}]} the result is /data, /data/0
  // and /data/0/id. A scalar adds nothing, and an empty list has no path below its own.
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) {
      out.push_back(at / key);
      collectPaths(value, at / key, out);
    }
  } else if (json.is_array() && !json.empty()) {
    // Only index 0 is followed, which keeps the number of reads tied to the shape of an answer and
    // not to its length.
    out.push_back(at / 0);
    collectPaths(json.front(), at / 0, out);
  }
}

// Pairs a request with the reader for its answer; the name appears in the trace of a failure. The
// request is held as a function so that it starts when the sweep reaches the case, not when the
// table is built.
struct ReaderCase {
  const char* name;
  std::function<QCoro::Task<http::Response>()> fetch;  // a real answer of the stand-in
  std::function<void(const Json&)> read;
};

// Signs in and fills the alerts before the test body runs, so that the services have a session and
// the alert readers have records to read.
class HostileValues : public IntegrationTest {
 protected:
  // gtest calls only the most derived SetUp, so the base one has to be called here, and first,
  // before server() and signIn are used.
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    server().seedAlerts(0);
    server().addShowcaseAlerts();
  }
  // One client, shared by the services the sweep creates. As a member initialiser it is made with
  // the fixture, before SetUp signs in.
  std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>();
};

// Hands the whole answer to T::fromJson and drops the result: the sweep looks only at whether the
// read throws, and what.
template <class T>
std::function<void(const Json&)> reads() {
  return [](const Json& answer) { (void)T::fromJson(answer); };
}
// For answers that are themselves the list. The returned function keeps the pointer and not a copy
// of the text, so the record name must outlive it; the string literals passed below do.
template <class T>
std::function<void(const Json&)> readsList(const char* record) {
  return [record](const Json& answer) { (void)json_fields::readList<T>(answer, record); };
}
// Each element of the answer's "data" list (or its one object).
template <class T>
std::function<void(const Json&)> readsData() {
  // The value under "data" may itself be the hostile one. A missing key, a null, a number or a
  // text ends the read quietly, since there is no record to build; find also gives end() when the
  // answer is no object.
  return [](const Json& answer) {
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_structured()) return;
    // A lone object is read as one record; iterating it as a list would hand its member values to
    // the reader instead.
    if (data->is_object()) {
      (void)T::fromJson(*data);
      return;
    }
    // An empty list reads nothing. With the deep list as "data", the one element is itself a list,
    // so T::fromJson has to reject something that is no object.
    for (const Json& element : *data) (void)T::fromJson(element);
  };
}

// Each answer is fetched once and read as sent, then read again for each pair of path and hostile
// value with just that one place changed. An answer with 50 paths therefore costs 700 further
// reads, as there are 14 values.
TEST_F(HostileValues, EveryReaderReadsOrFailsWithAFormatErrorNamingWhatFailed) {
  const auto prefs = this->prefs();
  const auto alerts = std::make_shared<AlertService>(api, prefs);
  const auto dashboard = std::make_shared<DashboardService>(api, prefs);
  const auto buildings = std::make_shared<BuildingMapService>(api, prefs);
  const auto power = std::make_shared<AnnualPowerUsageService>(api, prefs);
  const auto operators = std::make_shared<OperatorReportService>(api, prefs);
  const auto leakage = std::make_shared<AdvancedReportService>(api, prefs);
  const auto tickets = std::make_shared<TicketService>(api, prefs);
  const auto modules = std::make_shared<HomeModuleService>(api, prefs);
  const auto privileges = std::make_shared<UserModulePrivilegeService>(api, prefs);
  const auto logins = std::make_shared<UserLoginService>(api, prefs);
  const auto tabs = std::make_shared<ViewTabService>(api, prefs);
  // Turns key and number pairs into query parameters, with the number as decimal text:
  // {"per_page", 1000} becomes the key per_page with the text 1000.
  const auto all = [](std::initializer_list<std::pair<const char*, qint64>> entries) {
    http::QueryParameters out;
    for (const auto& [key, value] : entries) out.append({QLatin1String(key), QString::number(value)});
    return out;
  };

  // The reader must fit the shape of the answer: reads for a single object, readsList for a bare
  // list, readsData for records under "data". Cases with a lambda of their own need further
  // arguments, wait for a coroutine or accept two shapes. The fetch lambdas capture the services
  // above by reference, so the table must not outlive this test body.
  const std::vector<ReaderCase> cases = {
      {"alerts",
       [&] {
         return alerts->getUserAlertNotificationListProvider(
             all({{"notification_alert_id", 0}, {"sync_notification_alert_id", 0}, {"per_page", 10000}}));
       },
       readsData<UserAlertNotificationListModel>()},
      {"alert sync",
       [&] {
         return alerts->getUserAlertNotificationSyncProvider(
             all({{"notification_alert_id", 0}, {"sync_notification_alert_id", 0}, {"per_page", 1000}}));
       },
       reads<UserAlertNotificationSyncModel>()},
      {"alert attachment", [&] { return alerts->getAlertAttachmentProvider(1); }, reads<AlertAttachmentsModel>()},
      {"reports",
       [&] {
         return dashboard->getUserNotificationListProvider(
             all({{"user_notification_id", 0}, {"sync_notification_id", 0}}));
       },
       readsList<UserNotificationModel>("UserNotificationModel")},
      {"on-demand reports",
       [&] {
         return dashboard->getOnDemandUserNotificationListProvider(all({{"on_demand_user_notification_id", 0}}));
       },
       readsData<OnDemandUserNotificationListModel>()},
      {"full report image",
       [&] {
         return dashboard->getLoadFullNotificationImageProvider(all({{"user_notification_id", 1}}));
       },
       reads<LoadFullNotificationImageModel>()},
      {"user dashboard", [&] { return dashboard->getUserDashboardProvider(1); }, reads<UserDashboardModel>()},
      {"building map", [&] { return buildings->getBuildingMapList(0); },
       [](const Json& answer) { (void)QCoro::waitFor(BuildingListData::createAsyncFromJson(answer)); }},
      {"building structure", [&] { return buildings->getBuildingStructure(1, 0); }, reads<BuildingStructure>()},
      {"building information", [&] { return buildings->getBuildingMapInfo(1); }, reads<BuildingInformation>()},
      {"space device", [&] { return buildings->getSpaceDevice(1); }, reads<Device>()},
      {"period filter", [&] { return buildings->getPeriodFilter(); }, reads<PeriodFilterModel>()},
      {"building parts", [&] { return buildings->getBuildingPartList(); }, reads<BuildingPartList>()},
      {"three-year report", [&] { return buildings->getThreeYearChart(1, 0, 0, 0, 0, QString(), 0, 0, 2024); },
       reads<ThreeYearReportModel>()},
      {"annual energy report", [&] { return buildings->getAnnualEnergyReport(1, 0, 0, 0, 0, 0, 0, 2024); },
       reads<AnnualEnergyReportModel>()},
      {"meters period report", [&] { return buildings->getMetersPeriodReport(1, 0, 0, 0, 0, 0, 0, 2024); },
       reads<MeterUsageData>()},
      {"energy distribution", [&] { return buildings->getDistributionEnergyReport(1, 0, 0, 0, 0, 0, 0, 2024); },
       reads<DistributionEnergyReportModel>()},
      {"annual usage filter", [&] { return power->getAnnualPowerUsageFilterProvider(); },
       reads<AnnualPowerUsageFilterModel>()},
      {"annual usage", [&] { return power->getAnnualPowerUsageProvider(1, 1, 2024); }, reads<AnnualPowerUsageModel>()},
      {"monthly usage filter", [&] { return power->getMonthlyPowerUsageFilterProvider(); },
       reads<MonthlyPowerUsageFilterModel>()},
      {"monthly usage", [&] { return power->getMonthlyPowerUsageProvider(1, 1, 1, 1, 2, 0, 2024, 2024); },
       reads<MonthlyPowerUsageModel>()},
      {"operator contracts", [&] { return operators->getOperatorContractListProvider(); },
       reads<OperatorContractListModel>()},
      {"operator reports", [&] { return operators->getOperatorContractReportListProvider(1); },
       reads<OperatorContractReportListModel>()},
      {"operator report", [&] { return operators->getOperatorReportProvider(1, 1, QStringLiteral("2024-05")); },
       [](const Json& answer) { (void)OperatorReportModel::fromJson(answer, 1, 1, QStringLiteral("2024-05")); }},
      {"report drill-down",
       [&] { return operators->getOperatorDateReportProvider(1, 1, QStringLiteral("2024-05-01")); },
       [](const Json& answer) { (void)ReportDrillDownModel::fromJson(answer, 1, 1); }},
      {"leakage options", [&] { return leakage->getWaterLeakageOptionsProvider(QStringLiteral("building"), {}); },
       reads<WaterLeakageOptionsModel>()},
      {"ticket master", [&] { return tickets->getTicketMasterProvider(); }, reads<TicketMasterModel>()},
      {"ticket list", [&] { return tickets->getTicketListProvider(); },
       [](const Json& answer) {
         // Accepts a bare list or an object holding the list under "data". A mutation never
         // replaces the root or removes a key, so the branch taken for the real answer is also the
         // one taken for its changed copies, and a hostile "data" does reach readList.
         if (answer.is_array()) (void)json_fields::readList<TicketListModel>(answer, "TicketListModel");
         else if (answer.is_object() && answer.contains("data"))
           (void)json_fields::readList<TicketListModel>(answer.at("data"), "TicketListModel");
       }},
      {"ticket gallery", [&] { return tickets->getTicketGalleryProvider(1); },
       readsList<TicketGalleryModel>("TicketGalleryModel")},
      {"ticket history", [&] { return tickets->getTicketHistoryListProvider(1); },
       readsList<TicketHistoryModel>("TicketHistoryModel")},
      {"home modules", [&] { return modules->getHomeModuleList(); },
       readsList<HomeModulesListModel>("HomeModulesListModel")},
      {"module privileges", [&] { return privileges->getUserModulePrivilegeList(); },
       readsList<UserModulePrivilegeModel>("UserModulePrivilegeModel")},
      {"user logins", [&] { return logins->getUserLoginList(); }, readsList<UserLoginModel>("UserLoginModel")},
      {"tab containers", [&] { return tabs->getReservationViewTabContainerList(); },
       readsList<ReservationViewTabContainerModel>("ReservationViewTabContainerModel")},
      {"tab groups", [&] { return tabs->getReservationViewTabGroupList(); },
       readsList<ReservationViewTabGroupModel>("ReservationViewTabGroupModel")},
  };

  const Json hostile = hostileValues();
  int swept = 0;
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The task runs to its end here, so one case is complete before the next request starts. An
    // answer that did not come leaves the value empty.
    const auto fetched = run(c.fetch());
    // A few answers need ids the demo data may lack; those readers are swept where it has them.
    if (!fetched.value) {
      // A gap is printed and not failed; the count checked after the loop limits how many there
      // may be.
      std::cout << "not swept, no demo answer: " << c.name << "\n";
      continue;
    }
    // Counted as soon as an answer is there. A case whose unchanged answer fails to read still
    // counts here, and reports its own failure below.
    ++swept;
    const Json answer = fetched.value->data;
    // The unchanged answer has to read first. If it does not, failures of the changed copies would
    // say nothing about the hostile values, so the case is reported once and left.
    try {
      c.read(answer);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the answer as sent does not read: " << error.what();
      continue;
    }
    // Collected from the unchanged answer, so every path exists in each fresh copy of it.
    std::vector<Json::json_pointer> paths;
    collectPaths(answer, Json::json_pointer(), paths);
    for (const auto& path : paths) {
      for (const Json& value : hostile) {
        // A new copy for each value keeps the changes apart. Without it, replacing /data by a
        // number would remove /data/0/id before that path had its turn.
        Json mutated = answer;
        mutated[path] = value;
        // A normal return and a FormatError are both accepted. Handlers are tried in order, so
        // FormatError has to stand before the general one, which reports whatever other standard
        // exception came out.
        try {
          c.read(mutated);
        } catch (const FormatError&) {
        } catch (const std::exception& error) {
          // The value is cut to 40 characters because the deep list alone prints as 401: 200
          // brackets on either side of the 1. The type name tells which exception got through.
          ADD_FAILURE() << path.to_string() << " = " << value.dump().substr(0, 40) << ": " << typeid(error).name()
                        << " " << error.what();
        }
      }
    }
  }
  // Keeps the sweep from passing with hardly any answers. For the 35 cases the integer result is
  // 105 / 4 = 26, so up to nine may lack demo data. The multiplication has to come first, as 3 / 4
  // alone is 0.
  EXPECT_GE(swept, int(cases.size()) * 3 / 4);
}

// 2^64 - 1 does not fit a signed 64-bit integer and must become a real instead of wrapping to -1.
// The nearest double is 2^64, and the literal in the check rounds to the same one, so they compare
// equal. The lowest 64-bit integer still fits and must keep its integer kind.
TEST_F(HostileValues, AnIntegerPast64BitsIsReadAsTheRealItIs) {
  const Json alert = Json::parse(R"({"space_mean": 18446744073709551615, "current_usage": -9223372036854775808})");
  const auto read = UserAlertNotificationListModel::fromJson(alert);
  EXPECT_EQ(read.spaceMean, boxstore::Value(18446744073709551615.0));
  EXPECT_EQ(read.currentUsage, boxstore::Value(std::numeric_limits<qint64>::min())) << "an integer stays an integer";
  // The same rule through a chart: value1 arrives as y and value2 as y1 of the first point.
  const auto report = ThreeYearReportModel::fromJson(Json::parse(
      R"({"basic_widget_id": -5, "basic_widget_group_id": 0, "y_label": "kWh", "chart_data": [{"xaxis_title": "2024", "value1": 18446744073709551615, "value2": 2, "value3": 3.5}]})"));
  // Both sizes are asserted, not just expected, because the lines after them index into the lists.
  ASSERT_EQ(report.chartSampleData.size(), 1);
  ASSERT_EQ(report.chartSampleData[0].size(), 1);
  EXPECT_EQ(report.chartSampleData[0][0]->y.value().toDouble(), 18446744073709551615.0);
  EXPECT_EQ(report.chartSampleData[0][0]->y1.value().toDouble(), 2.0);
}

}  // namespace
}  // namespace integration
