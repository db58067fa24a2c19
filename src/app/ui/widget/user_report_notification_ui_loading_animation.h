#pragma once

#include "app/ui/widget/report_loading_grid.h"

// The report grid while it loads: 15 square cards.
class UserReportNotificationUiLoadingAnimation : public ReportLoadingGrid {
 public:
  explicit UserReportNotificationUiLoadingAnimation(QWidget* parent = nullptr) : ReportLoadingGrid(15, 100, parent) {}
};
