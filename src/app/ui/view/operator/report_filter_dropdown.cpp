/*
 * Gives the shared filter dropdown two members of the controller, its report list and its selected
 * report, and a function that yields each report's label.
 */
#include "app/ui/view/operator/report_filter_dropdown.h"

#include "app/controller/operator/operator_report_controller.h"

ReportFilterDropdown::ReportFilterDropdown(std::shared_ptr<OperatorReportController> controller, QWidget* parent)
    : UsageFilterDropdown(false, parent) {
  setObjectName(QStringLiteral("reportFilterDropdown"));
  bind(std::move(controller), &OperatorReportController::reportList, &OperatorReportController::selectedReport,
       [](const ReportList& report) { return std::optional<QString>(report.reportName); });
}
