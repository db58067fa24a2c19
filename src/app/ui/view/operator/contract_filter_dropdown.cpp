/*
 * Offers the operator report's contracts as filter choices, handing the base class the
 * controller's list and its selected entry, with a function that labels each contract by name.
 */
#include "app/ui/view/operator/contract_filter_dropdown.h"

#include "app/controller/operator/operator_report_controller.h"

ContractFilterDropdown::ContractFilterDropdown(std::shared_ptr<OperatorReportController> controller, QWidget* parent)
    : UsageFilterDropdown(false, parent) {
  setObjectName(QStringLiteral("contractFilterDropdown"));
  bind(std::move(controller), &OperatorReportController::contractList, &OperatorReportController::selectedContract,
       [](const ContractList& contract) { return std::optional<QString>(contract.contractsName); });
}
