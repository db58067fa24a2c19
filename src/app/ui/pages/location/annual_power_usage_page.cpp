/*
 * Fills the page edge to edge with the annual usage view, after taking ownership of the
 * controller.
 */
#include "app/ui/pages/location/annual_power_usage_page.h"

#include <QVBoxLayout>

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/ui/view/location/annual_power_usage_view.h"

AnnualPowerUsagePage::AnnualPowerUsagePage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // Comes before the view is built, since the view is handed only the page.
  ownController<AnnualPowerUsageController>();
  view_ = new AnnualPowerUsageView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
