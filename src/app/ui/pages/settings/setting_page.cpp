/*
 * Fills the page edge to edge with the settings view; no controller is set up at this level.
 */
#include "app/ui/pages/settings/setting_page.h"

#include <QVBoxLayout>

#include "app/ui/view/settings/setting_view.h"

SettingPage::SettingPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  view_ = new SettingView(this, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
