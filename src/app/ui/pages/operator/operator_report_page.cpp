/*
 * Fills the page edge to edge with the report view, after taking ownership of the controller.
 */
#include "app/ui/pages/operator/operator_report_page.h"

#include <QVBoxLayout>

#include "app/controller/operator/operator_report_controller.h"
#include "app/ui/view/operator/operator_report_view.h"

OperatorReportPage::OperatorReportPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // Comes before the view is built, since the view is handed only the page.
  ownController<OperatorReportController>();
  view_ = new OperatorReportView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
