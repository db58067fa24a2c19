/*
 * Obtains the modules controller, builds the view around it and the page, and lets the view fill
 * the page without margins.
 */
#include "app/ui/pages/home_modules/modules_page.h"

#include <QVBoxLayout>

#include "app/controller/home_modules/home_modules_controller.h"
#include "app/ui/view/home_modules/home_modules_view.h"

ModulesPage::ModulesPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  view_ = new ModulesView(this, useController<HomeModulesController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
