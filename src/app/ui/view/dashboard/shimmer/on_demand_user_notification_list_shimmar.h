#pragma once

#include "app/ui/widget/report_loading_grid.h"

// The on-demand list while it loads: 30 shimmering cards about 300 high, in the list's columns.
class OnDemandUiLoadingAnimation : public ReportLoadingGrid {
  Q_OBJECT
 public:
  explicit OnDemandUiLoadingAnimation(QWidget* parent = nullptr);
};
