#pragma once

#include <memory>

#include "app/ui/widget/usage_filter_dropdown.h"

class OperatorReportController;

// The contracts of the operator report by name; choosing one makes it the chosen contract.
class ContractFilterDropdown : public UsageFilterDropdown {
  Q_OBJECT
 public:
  explicit ContractFilterDropdown(std::shared_ptr<OperatorReportController> controller, QWidget* parent = nullptr);
};
