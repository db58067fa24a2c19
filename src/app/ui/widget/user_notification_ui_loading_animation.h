#pragma once

#include "app/ui/widget/report_loading_grid.h"

// The history grid while it loads: 16 tall cards.
class UserNotificationUiLoadingAnimation : public ReportLoadingGrid {
 public:
  explicit UserNotificationUiLoadingAnimation(QWidget* parent = nullptr) : ReportLoadingGrid(16, 300, parent) {}
};
