/*
 * Pins how the dashboard's model readers turn server JSON into models, above all where the payload
 * is incomplete or has the wrong shape. Each test parses a literal body, passes it to a model's
 * fromJson and checks the fields. Two outcomes have to stay apart: some gaps are tolerated and
 * give defaults or empty lists, while others throw FormatError. The tests share no state and need
 * neither server nor controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/dashboard/building_part_list.h"
#include "app/data/model/dashboard/meter_usage_data.h"
#include "app/data/model/dashboard/period_filter_model.h"
#include "app/data/model/dashboard/three_year_report_model.h"
#include "app/data/model/shared/format_error.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(DashboardReaders, PurposesReadTheirIdFromDigitsAndFailOnAnythingElse) {
  const auto list = BuildingPartList::fromJson(Json::parse(
      R"({"building_part_list": [{"purpose_id": "12"}, {"purpose_id": null, "purpose_name": "Retail"}, {}]})"));
  // Entries without a usable id are kept, not dropped: a null and a missing purpose_id both read
  // as 0, and a missing name reads as empty text.
  ASSERT_EQ(list.buildingPart.size(), 3);
  EXPECT_EQ(list.buildingPart[0].purposeId, 12);
  EXPECT_EQ(list.buildingPart[0].purposeName, "");
  EXPECT_EQ(list.buildingPart[1].purposeId, 0);
  EXPECT_EQ(list.buildingPart[1].purposeName, "Retail");
  EXPECT_EQ(list.buildingPart[2].purposeId, 0);

  // Anything but an array in place of the list, or no list at all, reads as no entries.
  for (const char* body : {R"({"building_part_list": ""})", R"({"building_part_list": null})", R"({"status": true})",
                           R"({"building_part_list": {"a": 1}})"})
    EXPECT_TRUE(BuildingPartList::fromJson(Json::parse(body)).buildingPart.isEmpty()) << body;
  // The id has to be text made of digits. The bare number 3 therefore fails, and so does empty
  // text, although null is accepted as 0.
  for (const char* body :
       {R"({"building_part_list": [{"purpose_id": "1a"}]})", R"({"building_part_list": [{"purpose_id": 3}]})",
        R"({"building_part_list": [{"purpose_id": ""}]})"})
    EXPECT_THROW(BuildingPartList::fromJson(Json::parse(body)), FormatError) << body;
}

TEST(DashboardReaders, PeriodFilterIsAListOfTextIds) {
  const auto years = PeriodFilterModel::fromJson(Json::parse(R"([{"id": "2023"}, {}, {"id": null}])")).years;
  // An entry whose id is null or missing still takes its place in the list, only without an id.
  ASSERT_EQ(years.size(), 3);
  EXPECT_EQ(years[0].id, "2023");
  EXPECT_FALSE(years[1].id);
  EXPECT_FALSE(years[2].id);
  EXPECT_TRUE(PeriodFilterModel::fromJson(Json::array()).years.isEmpty());
  // The answer itself must be the array: an object around it throws, and so does a numeric id, as
  // ids stay text here.
  EXPECT_THROW(PeriodFilterModel::fromJson(Json::parse(R"({"data": []})")), FormatError);
  EXPECT_THROW(PeriodFilterModel::fromJson(Json::parse(R"([{"id": 2023}])")), FormatError);
}

TEST(DashboardReaders, MeterTotalsKeepTheAnswersKeyOrderAndANonObjectGivesAnEmptyTable) {
  const auto data = MeterUsageData::fromJson(Json::parse(R"({"status": true,
      "total_usage": {"water_meter": {"total": "4.0", "value_unit": "m3"}, "energy_meter": {"total": "9", "value_unit": "kWh"}},
      "total_usage_by_area": []})"));
  EXPECT_TRUE(data.status);
  ASSERT_EQ(data.totalUsage.size(), 1);
  ASSERT_EQ(data.totalUsage[0].size(), 2);
  // The payload names water before energy, the reverse of alphabetical order. A reader that went
  // through a key-sorting JSON type would put energy_meter first and fail here.
  EXPECT_EQ(data.totalUsage[0][0].first, "water_meter");
  EXPECT_EQ(data.totalUsage[0][1].second.total, "9");
  EXPECT_EQ(data.totalUsage[0][1].second.valueUnit, "kWh");
  // The empty array still yields one table, which has no rows. Code that takes the first table can
  // thus do so for this answer too.
  ASSERT_EQ(data.totalUsageByArea.size(), 1);
  EXPECT_TRUE(data.totalUsageByArea[0].isEmpty());
  EXPECT_FALSE(MeterUsageData::fromJson(Json::object()).status);
  // A meter with a total but no value_unit is an error, not a meter with an empty unit.
  EXPECT_THROW(MeterUsageData::fromJson(Json::parse(R"({"total_usage": {"gas": {"total": "1"}}})")), FormatError);
}

TEST(DashboardReaders, ReportPointsFollowThePayloadKind) {
  // `payloads` is the expected size of chartData. `points` separates two kinds of nothing: 0 means
  // a point list that is empty, -1 means that no point list was made.
  struct Case {
    const char* name;
    const char* body;
    int payloads;
    int points;  // -1: no point list at all
  };
  // The first two bodies differ in basic_widget_id: with -5 the rows become points, with 21 the
  // payload is still counted but gives 0 points. In the first, the "Feb" row has no values and yet
  // counts, making 2.
  const Case threeYear[] = {
      {"chart31 rows", R"({"status": true, "y_label": "kWh", "basic_widget_id": -5,
          "chart_data": [{"xaxis_title": "Jan", "value1": 1, "value2": "2.5", "value3": 3}, {"xaxis_title": "Feb"}]})",
       1, 2},
      {"another kind",
       R"({"status": true, "y_label": "kWh", "basic_widget_id": 21, "chart_data": [{"xaxis_title": "Jan"}]})", 1, 0},
      {"no chart data", R"({"status": true, "y_label": "kWh", "basic_widget_id": -5})", 0, -1},
      {"empty text", R"({"status": true, "y_label": "kWh", "basic_widget_id": -5, "chart_data": ""})", 0, -1},
  };
  for (const Case& c : threeYear) {
    SCOPED_TRACE(c.name);
    const auto report = ThreeYearReportModel::fromJson(Json::parse(c.body));
    EXPECT_EQ(report.chartData.size(), c.payloads);
    EXPECT_EQ(report.chartSampleData.size(), c.points < 0 ? 0 : 1);
    // The size checks above do not stop the test, so this guard keeps a failed case from indexing
    // an empty list.
    if (c.points >= 0 && !report.chartSampleData.isEmpty()) {
      EXPECT_EQ(report.chartSampleData[0].size(), c.points);
    }
  }
  // Relies on the rows case staying first in the table. The point list is copied out, so it
  // outlives the temporary report.
  const auto rows = ThreeYearReportModel::fromJson(Json::parse(threeYear[0].body)).chartSampleData[0];
  EXPECT_EQ(rows[0]->x, boxstore::Value(QStringLiteral("Jan")));
  EXPECT_EQ(rows[0]->y->toDouble(), 1.0);
  // value2 is sent as the text "2.5" between two plain numbers, and all three must read as
  // numbers.
  EXPECT_EQ(rows[0]->y1->toDouble(), 2.5);
  EXPECT_EQ(rows[0]->y2->toDouble(), 3.0);

  const auto annual = AnnualEnergyReportModel::fromJson(Json::parse(R"({"status": true, "y_label": "kWh",
      "basic_widget_id": -2, "chart_data": [{"year_month": "2024-01", "val_i": [{"value": 4}, {"value": 6}]}]})"));
  ASSERT_EQ(annual.chartSampleData.size(), 1);
  ASSERT_EQ(annual.chartSampleData[0].size(), 1);
  EXPECT_EQ(annual.chartSampleData[0][0]->x, boxstore::Value(QStringLiteral("2024-01")));
  // Both val_i entries belong to one month, so they make a single point whose y0 holds two values,
  // not two points.
  EXPECT_EQ(annual.chartSampleData[0][0]->y0.toList().size(), 2u);
  // This body also lacks status and basic_widget_id, and reading it must still not throw.
  EXPECT_TRUE(AnnualEnergyReportModel::fromJson(Json::parse(R"({"y_label": "", "chart_data": null})"))
                  .chartSampleData.isEmpty());
}

}  // namespace
