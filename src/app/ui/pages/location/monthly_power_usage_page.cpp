#include "app/ui/pages/location/monthly_power_usage_page.h"

#include <QVBoxLayout>

#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"

MonthlyPowerUsagePage::MonthlyPowerUsagePage(const QVariantMap& arguments, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  ownController<MonthlyPowerUsageController>();
  // The controller is made now, with this page's arguments, before the view looks it up.
  findWithArguments<MonthlyPowerUsageController>(arguments);
  view_ = new MonthlyPowerUsageView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
