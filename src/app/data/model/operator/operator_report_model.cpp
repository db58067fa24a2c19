/*
 * Turns a chart answer into a record that can be cached, and lists that record's fields for its
 * adapter. The whole answer becomes one DemoUsageModel, and the chart points are then taken from
 * its parsed rows, not from the JSON again.
 */
#include "app/data/model/operator/operator_report_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

#include "app/data/model/operator/operator_json.h"

// A member missing from this table is unknown to the base class.
OperatorReportModelAdapter::OperatorReportModelAdapter()
    : RecordAdapter(kTypeId, "OperatorReportModel",
                    {
                        defaultField(0, "chartData", &OperatorReportModel::chartData),
                        defaultField(1, "chartSampleData", &OperatorReportModel::chartSampleData),
                        defaultField(2, "contractsId", &OperatorReportModel::contractsId),
                        defaultField(3, "reportId", &OperatorReportModel::reportId),
                        defaultField(4, "yearMonth", &OperatorReportModel::yearMonth),
                    }) {}

OperatorReportModel OperatorReportModel::fromJson(const nlohmann::ordered_json& map, qint64 contractId, qint64 reportId,
                                                  const QString& yearMonth) {
  json_fields::requireStorableDepth(map, "OperatorReportModel");
  OperatorReportModel report;
  if (!operator_json::hasChartData(map)) return report;
  auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(map));
  QList<std::shared_ptr<ChartDynamicSampleData>> points;
  if (payload->basicWidgetId == BasicWidgetId::chart8) {
    points.reserve(payload->rows.size());
    for (const auto& row : payload->rows) {
      // Null rows are dropped, so five rows with one null give four points, and a point's position
      // may differ from its row's.
      if (!row) continue;
      auto point = std::make_shared<ChartDynamicSampleData>();
      point->x = yearMonth.isEmpty() ? row->yearMonth : row->date;
      point->y0 = row->valI;
      points.append(std::move(point));
    }
  }
  // The payload is given up only now, since the loop above still reads it. Both lists get exactly
  // one entry: for a widget other than chart8, chartSampleData holds one empty list and is not
  // itself empty.
  report.chartData = {std::move(payload)};
  report.chartSampleData = {std::move(points)};
  report.contractsId = contractId;
  report.reportId = reportId;
  report.yearMonth = yearMonth;
  return report;
}
