/*
 * Stacks the app bar above the settings body without margins or gaps; only the body has a stretch
 * factor, so it takes the spare height.
 */
#include "app/ui/view/settings/setting_view.h"

#include <QVBoxLayout>

#include "app/ui/view/settings/setting_widget.h"
#include "app/ui/widget/app_bar.h"

SettingView::SettingView(reactive::Page* page, QWidget* parent) : QWidget(parent) {
  appBar_ = new AppBar(QStringLiteral("Settings"), page, false, this);
  widget_ = new SettingWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(widget_, 1);
}
