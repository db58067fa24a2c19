/*
 * Builds the screen on first demand and hands back the same widget afterwards.
 */
#include "app/ui/view/location/usage_report_state.h"

#include "app/ui/view/location/usage_view_parts.h"

QWidget* UsageReportState::build() {
  if (!root_) make();
  return root_;
}

// Before the first build the parts are still null, so there is nothing to relabel.
void UsageReportState::retranslate() {
  if (root_) retranslateUsageScreen(appBar_, status_, title_);
}
