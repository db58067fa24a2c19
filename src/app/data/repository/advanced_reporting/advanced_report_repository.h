#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/advanced_reporting/water_leakage_average_comparision_report_model.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/provider/advanced_reporting/advanced_report_service.h"

// The water-leakage option levels and comparison report; nothing is stored.
class AdvancedReportRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit AdvancedReportRepository(std::shared_ptr<AdvancedReportService> advancedReportService);

  // The options of the level filterType names, for the selections value type to office.
  QCoro::Task<WaterLeakageOptionsModel> getOperatorContractReportList(QString filterType,
                                                                      AdvancedReportService::OptionIds ids);
  // The report of the seven selections, value type to data point.
  QCoro::Task<WaterLeakageAverageComparisionReportModel> getWaterLeakageAverageComparisionReport(
      AdvancedReportService::ReportIds ids);

  std::shared_ptr<AdvancedReportService> advancedReportService;
};
