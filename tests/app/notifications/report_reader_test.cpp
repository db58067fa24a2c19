/*
 * Checks how JSON for report headers, reports, full images and dashboards becomes model objects,
 * chart points included. One helper builds a JSON object around a chart kind and another passes
 * that same object through four readers, so a table of kinds can state where the header's points
 * differ from the rest. The other tests feed literal JSON for the chart payload's flag and shapes,
 * enum indexes, defaults and rejected types. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/model/dashboard/user_notification_delete_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/dashboard/user_notification_response_model.h"
#include "app/data/model/shared/format_error.h"

namespace {

using Json = nlohmann::ordered_json;
using Points = QList<QList<std::shared_ptr<ChartSampleData>>>;

// The four readers' point lists of one JSON object.
struct Read {
  // The order must match the braced return in readAll: the members share one type, so a swap would
  // still compile and compare the wrong reader.
  Points header, report, image, dashboard;
};
Read readAll(const Json& json) {
  return {OnDemandUserNotificationListModel::fromJson(json).chartSampleData,
          UserNotificationModel::fromJson(json).chartSampleData,
          LoadFullNotificationImageModel::fromJson(json).chartSampleData,
          UserDashboardModel::fromJson(json).chartSampleData};
}

Json withChart(int kind) {
  // Every value field holds a different number, so a point's y tells which field it came from.
  const Json row{{"date", "2024-05-17"}, {"daily_value", 7},         {"day_total", 10},
                 {"night_total", 4},     {"area_daily_value", 61.5}, {"people_capacity_daily_value", 44}};
  // The braces around row make a one-element array, which is why the tests look for a single point
  // in each filled list.
  return Json{
      {"is_chart_data", true},
      {"chart_data",
       Json{{"status", true}, {"title", "T"}, {"y_label", "kWh"}, {"basic_widget_id", kind}, {"chart_data", {row}}}}};
}

TEST(ReportReader, PointsByChartKindInTheHeaderAndTheThreeReportReaders) {
  struct Case {
    const char* kind;
    // Sent as basic_widget_id. It does not follow the kind's name: chart1 is 21, while chart3 is
    // 19.
    int serverNumber;
    std::optional<double> headerY, headerYValue, reportY, reportYValue;
    bool headerHasPoint = true;
  };
  // chart1 and chart2 take y from day_total and yValue from night_total. For chart6 the sources
  // differ: the header reads 61.5 from area_daily_value, the others 44 from
  // people_capacity_daily_value. For chart7 the header yields no point, while the others still
  // give 10 and 4.
  const Case cases[] = {
      {"chart1", 21, 10, 4, 10, 4},
      {"chart2", 22, 10, 4, 10, 4},
      {"chart3", 19, 7, std::nullopt, 7, std::nullopt},
      {"chart5", 24, 7, std::nullopt, 7, std::nullopt},
      {"chart6", 23, 61.5, std::nullopt, 44, std::nullopt},
      {"chart7", -1, std::nullopt, std::nullopt, 10, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Read read = readAll(withChart(c.serverNumber));
    // The outer list has one entry per chart payload, even if that entry is empty as for chart7.
    // ASSERT stops the test before an index into a missing entry.
    ASSERT_EQ(read.header.size(), 1);
    if (c.headerHasPoint) {
      ASSERT_EQ(read.header[0].size(), 1);
      EXPECT_EQ(read.header[0][0]->x, boxstore::Value(QStringLiteral("05-17")));
      EXPECT_EQ(read.header[0][0]->y, c.headerY);
      EXPECT_EQ(read.header[0][0]->yValue, c.headerYValue);
    } else {
      EXPECT_TRUE(read.header[0].isEmpty());
    }
    for (const Points* points : {&read.report, &read.image, &read.dashboard}) {
      ASSERT_EQ(points->size(), 1);
      ASSERT_EQ((*points)[0].size(), 1);
      EXPECT_EQ((*points)[0][0]->x, boxstore::Value(QStringLiteral("05-17")));
      EXPECT_EQ((*points)[0][0]->y, c.reportY);
      EXPECT_EQ((*points)[0][0]->yValue, c.reportYValue);
    }
  }
}

TEST(ReportReader, ChartDataIsReadOnlyWhenFlaggedAndPresent) {
  struct Case {
    const char* json;
    qsizetype payloads;
  };
  // The flag alone is not enough: an empty string or null gives no payload. A false flag hides
  // even a filled array, and a bare object counts as a list of one.
  for (
      const Case& c :
      {Case{R"({"is_chart_data": true, "chart_data": ""})", 0},
       Case{R"({"is_chart_data": true, "chart_data": null})", 0},
       Case{R"({"is_chart_data": false, "chart_data": [{"y_label": "kWh", "basic_widget_id": 21}]})", 0},
       Case{R"({"is_chart_data": true, "chart_data": {"y_label": "kWh", "basic_widget_id": 21}})", 1},
       Case{
           R"({"is_chart_data": true, "chart_data": [{"y_label": "kWh", "basic_widget_id": 21}, {"y_label": "kWh", "basic_widget_id": 19}]})",
           2}}) {
    SCOPED_TRACE(c.json);
    const auto report = UserNotificationModel::fromJson(Json::parse(c.json));
    EXPECT_EQ(report.chartData.size(), c.payloads);
    EXPECT_EQ(report.chartSampleData.size(), c.payloads);
    EXPECT_EQ(OnDemandUserNotificationListModel::fromJson(Json::parse(c.json)).chartData.size(), c.payloads);
  }
}

TEST(ReportReader, EnumsReadByIndexAndOutOfRangeIsNone) {
  struct Case {
    const char* json;
    FrequencySpecialType special;
    FrequencyTypeId frequency;
  };
  // The number is the enum's position. 2 and 7 both give onDemand, while 3 and 8, one higher,
  // already give none, as do null and a missing key.
  for (const Case& c : {Case{R"({})", FrequencySpecialType::none, FrequencyTypeId::none},
                        Case{R"({"frequency_special_type": null, "frequency_type_id": null})",
                             FrequencySpecialType::none, FrequencyTypeId::none},
                        Case{R"({"frequency_special_type": 2, "frequency_type_id": 7})", FrequencySpecialType::onDemand,
                             FrequencyTypeId::onDemand},
                        Case{R"({"frequency_special_type": 1, "frequency_type_id": 3})",
                             FrequencySpecialType::scheduled, FrequencyTypeId::weekly},
                        Case{R"({"frequency_special_type": 3, "frequency_type_id": 8})", FrequencySpecialType::none,
                             FrequencyTypeId::none},
                        Case{R"({"frequency_special_type": -1, "frequency_type_id": 99})", FrequencySpecialType::none,
                             FrequencyTypeId::none}}) {
    SCOPED_TRACE(c.json);
    const auto report = UserNotificationModel::fromJson(Json::parse(c.json));
    EXPECT_EQ(report.frequencySpecialType, c.special);
    EXPECT_EQ(report.frequencyTypeId, c.frequency);
  }
  // A value of the wrong JSON type is an error, unlike a number out of range, which quietly reads
  // as none.
  EXPECT_THROW(UserNotificationModel::fromJson(Json::parse(R"({"frequency_type_id": "2"})")), FormatError);
}

TEST(ReportReader, DefaultsAndTheTypeIdOfHeadersAndReplies) {
  const auto header = OnDemandUserNotificationListModel::fromJson(Json::object());
  EXPECT_EQ(header.typeId, "0");
  EXPECT_FALSE(header.isRefreshing);
  // The header keeps its type id as text and the dashboard as a number; each rejects the other's
  // form instead of converting it.
  EXPECT_EQ(OnDemandUserNotificationListModel::fromJson(Json{{"type_id", "2"}}).typeId, "2");
  EXPECT_THROW(OnDemandUserNotificationListModel::fromJson(Json{{"type_id", 2}}), FormatError);
  EXPECT_EQ(UserDashboardModel::fromJson(Json{{"type_id", 2}}).typeId, 2);
  EXPECT_THROW(UserDashboardModel::fromJson(Json{{"type_id", "2"}}), FormatError);
  for (const char* bad : {R"([])", R"({"user_notification_id": "5"})", R"({"is_unread": 1})", R"({"image": 3})"})
    EXPECT_THROW(UserNotificationModel::fromJson(Json::parse(bad)), FormatError) << bad;

  EXPECT_EQ(UserNotificationResponseModel::fromJson(Json::object()).message, "Internal Error!");
  UserNotificationDeleteModel body;
  body.userNotificationId = 9001;
  // The comparison is on the dumped text, so the key order counts too. is_deleted is 1 without
  // being set here.
  EXPECT_EQ(body.toJson().dump(), R"({"user_notification_id":9001,"is_deleted":1})");
}

}  // namespace
