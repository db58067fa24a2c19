/*
 * Obtains the dashboard's controller, hands it to the view together with the page, and lets that
 * view fill the page without margins.
 */
#include "app/ui/pages/dashboard/dashboard_page.h"

#include <QVBoxLayout>

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"

DashboardPage::DashboardPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  view_ = new DashboardView(this, useController<DashboardController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
