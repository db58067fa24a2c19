/*
 * Sets up a rounded shimmer, at least 300 high, for an empty card.
 */
#include "app/ui/view/dashboard/shimmer/on_demand_ui_shimmar_widget.h"

OnDemandUiShimmarWidget::OnDemandUiShimmarWidget(QWidget* parent) : ui::Shimmer() {
  setParent(parent);
  setObjectName(QStringLiteral("onDemandShimmer"));
  setRadius(8);
  setMinimumHeight(300);
}
