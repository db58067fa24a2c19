/*
 * Stacks an app bar over the features view and keeps the bar's title in the current language.
 */
#include "app/ui/pages/features/features_page.h"

#include <QEvent>
#include <QLocale>
#include <QVBoxLayout>

#include "app/ui/view/features/features_view.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

FeaturesPage::FeaturesPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  appBar_ = new AppBar(QString(), this, false);
  view_ = new FeaturesView;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  // The stretch gives the view all height the bar leaves over.
  layout->addWidget(view_, 1);
  // The bar was built with an empty title, so this sets the first one; it needs appBar_ to exist.
  retranslate();
}

void FeaturesPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  reactive::Page::changeEvent(event);
}

// Reads the default locale, which must already be the new one when the LanguageChange event
// arrives.
void FeaturesPage::retranslate() { appBar_->setTitle(AppLocalizations(QLocale().name()).veltraneFeatures()); }
