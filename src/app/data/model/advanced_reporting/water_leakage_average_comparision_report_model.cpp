/*
 * Turns one chart answer into a payload and the points drawn from it. DemoUsageModel parses the
 * whole map first, then the payload's basicWidgetId decides which fields of each row become x and
 * the series values. The two helpers absorb the mixed types of row values, one for numbers and one
 * for dates.
 */
#include "app/data/model/advanced_reporting/water_leakage_average_comparision_report_model.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/operator/operator_json.h"
#include "helpers/time_functions.h"

namespace {

// A row value as a chart y: numbers as they are, texts that hold a number, else no value.
std::optional<Number> leakageNumber(const boxstore::Value& value) {
  // Integers are tested first, so 3 is passed on as an integer and not through toNumber.
  if (value.isInt()) return Number(value.toInt());
  if (value.isNumber()) return Number(value.toNumber());
  if (value.kind() == boxstore::Value::Kind::Text) {
    if (const auto parsed = chart_json::parseDecimal(value.toText())) return Number(*parsed);
  }
  // No value is kept distinct from a measured 0.
  return std::nullopt;
}

QString leakageText(const boxstore::Value& value) {
  if (value.kind() == boxstore::Value::Kind::Null) return {};
  return value.kind() == boxstore::Value::Kind::Text ? value.toText() : chart_json::plainText(value);
}

}  // namespace

WaterLeakageAverageComparisionReportModel WaterLeakageAverageComparisionReportModel::fromJson(
    const nlohmann::ordered_json& map) {
  WaterLeakageAverageComparisionReportModel report;
  if (!operator_json::hasChartData(map)) return report;
  auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(map));
  QList<std::shared_ptr<ChartSampleData>> points;
  points.reserve(payload->rows.size());
  for (const auto& row : payload->rows) {
    // Points can be fewer than rows: a row, a null and a row give two points, so indexes in the
    // two lists need not match.
    if (!row) continue;
    auto point = std::make_shared<ChartSampleData>();
    switch (payload->basicWidgetId) {
      case BasicWidgetId::chart7:
        point->x = row->xaxisTitle;
        point->y = leakageNumber(row->value);
        point->secondSeriesYValue = leakageNumber(row->average);
        break;
      case BasicWidgetId::chart29:
        point->x = getDate(leakageText(row->date));
        point->y = leakageNumber(row->value);
        break;
      // This branch fills yValue, not the secondSeriesYValue that chart7 uses, so a reader of the
      // points must know the kind.
      default:
        point->x = getDate(leakageText(row->date));
        point->y = leakageNumber(row->dayTotal);
        point->yValue = leakageNumber(row->nightTotal);
        break;
    }
    points.append(std::move(point));
  }
  // The payload is moved only now, because the loop reads its rows and kind until the end.
  report.chartData = {std::move(payload)};
  report.chartSampleData = {std::move(points)};
  return report;
}
