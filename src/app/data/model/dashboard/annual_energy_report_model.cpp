/*
 * Builds the annual report from one answer: a chart payload and, for chart8, a point for each of
 * its rows.
 */
#include "app/data/model/dashboard/annual_energy_report_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/chart_json.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/json_fields.h"

AnnualEnergyReportModel AnnualEnergyReportModel::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireObject(map, "AnnualEnergyReportModel");
  AnnualEnergyReportModel report;
  const auto& chartData = chart_json::at(map, "chart_data");
  // Returns before the payload is read, because DemoUsageModel::fromJson throws when "y_label" is
  // missing; an answer without data need not carry it.
  if (chartData.is_null() || (chartData.is_string() && chartData.get_ref<const std::string&>().empty())) return report;

  auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(map));
  QList<std::shared_ptr<ChartDynamicSampleData>> points;
  if (payload->basicWidgetId == BasicWidgetId::chart8) {
    for (const auto& row : payload->rows) {
      auto point = std::make_shared<ChartDynamicSampleData>();
      point->x = row->yearMonth;
      point->y0 = row->valI;
      points.append(std::move(point));
    }
  }
  // Both lists grow together, even when there are no points, so the same index finds a payload and
  // its points.
  report.chartData.append(std::move(payload));
  report.chartSampleData.append(std::move(points));
  return report;
}
