/*
 * Keeps the login id as a property and hands it, with the controller, to the view that fills the
 * page.
 */
#include "app/ui/pages/set_password/set_password_page.h"

#include <QVBoxLayout>

#include "app/controller/set_password/set_password_controller.h"
#include "app/ui/view/set_password/set_password_view.h"

SetPasswordPage::SetPasswordPage(int userId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("user_id", userId);
  view_ = new SetPasswordView(this, useController<SetPasswordController>(), userId, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

// The property is the page's only copy; changing it later alters this result, but nothing here
// tells the view.
int SetPasswordPage::userId() const { return property("user_id").toInt(); }
