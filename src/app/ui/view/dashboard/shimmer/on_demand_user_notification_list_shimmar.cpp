#include "app/ui/view/dashboard/shimmer/on_demand_user_notification_list_shimmar.h"

#include "ui/shimmer.h"

OnDemandUiLoadingAnimation::OnDemandUiLoadingAnimation(QWidget* parent) : ReportLoadingGrid(30, 300, parent) {
  setObjectName(QStringLiteral("onDemandLoading"));
  // Empty cards: the report grids' placeholders say "No Image", these do not.
  for (ui::Shimmer* item : items()) item->setText(QString());
}
