/*
 * Reads the title and status of the three-year answer and, when chart data is present, one payload
 * with its points. Unlike report_chart_json::read, it depends on no flag and treats the answer
 * itself as the payload.
 */
#include "app/data/model/dashboard/three_year_report_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/json_fields.h"

ThreeYearReportModel ThreeYearReportModel::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "ThreeYearReportModel";
  json_fields::requireObject(map, kRecord);
  ThreeYearReportModel report;
  report.title = json_fields::optionalText(map, "title", kRecord);
  report.status = json_fields::optionalBool(map, "status", kRecord);
  const auto& chartData = chart_json::at(map, "chart_data");
  if (chartData.is_null() || (chartData.is_string() && chartData.get_ref<const std::string&>().empty())) return report;

  // The whole answer goes to DemoUsageModel, not the value just looked up; that value serves only
  // to tell whether there is a chart.
  auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(map));
  QList<std::shared_ptr<ChartSampleData>> points;
  if (payload->basicWidgetId == BasicWidgetId::chart31) {
    for (const auto& row : payload->rows) {
      auto point = std::make_shared<ChartSampleData>();
      // The x label is the row's axis title, not a date, and the three values of the row share one
      // point as y, y1 and y2.
      point->x = row->xaxisTitle;
      point->y = row->value1.toNumber();
      point->y1 = row->value2.toNumber();
      point->y2 = row->value3.toNumber();
      points.append(std::move(point));
    }
  }
  // Both lists gain exactly one entry, so index 0 of one matches index 0 of the other.
  report.chartData.append(std::move(payload));
  report.chartSampleData.append(std::move(points));
  return report;
}
