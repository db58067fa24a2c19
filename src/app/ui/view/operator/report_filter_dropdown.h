#pragma once

#include <memory>

#include "app/ui/widget/usage_filter_dropdown.h"

class OperatorReportController;

// The chosen contract's reports by name; choosing one makes it the chosen report.
class ReportFilterDropdown : public UsageFilterDropdown {
  Q_OBJECT
 public:
  explicit ReportFilterDropdown(std::shared_ptr<OperatorReportController> controller, QWidget* parent = nullptr);
};
