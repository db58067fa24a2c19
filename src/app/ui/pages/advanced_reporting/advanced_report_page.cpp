/*
 * Fills the page edge to edge with the report view, after taking ownership of the controller.
 */
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"

#include <QVBoxLayout>

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"

AdvancedReportPage::AdvancedReportPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // Comes before the view is built, since the view is handed only the page.
  ownController<AdvancedReportingController>();
  view_ = new AdvancedReportView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
