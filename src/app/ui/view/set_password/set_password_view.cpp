/*
 * Lays the title bar over the form, gives the form the spare height, and fills the bar's title
 * through retranslate, at the end of the constructor and after each language change.
 */
#include "app/ui/view/set_password/set_password_view.h"

#include <QEvent>
#include <QLocale>
#include <QVBoxLayout>

#include "app/ui/view/set_password/set_password_widget.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

SetPasswordView::SetPasswordView(reactive::Page* page, std::shared_ptr<SetPasswordController> controller, int userId,
                                 QWidget* parent)
    : QWidget(parent) {
  appBar_ = new AppBar(QString(), page, false, this);
  // The page goes to both children, while the controller is moved on, as the view keeps no share
  // of it.
  form_ = new SetPasswordWidget(page, std::move(controller), userId, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(form_, 1);
  retranslate();
}

void SetPasswordView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void SetPasswordView::retranslate() { appBar_->setTitle(AppLocalizations(QLocale().name()).changePassword()); }
