/*
 * Sets up the sign-in controller and then the view, which gets the tap flag as the page does.
 */
#include "app/ui/pages/login/login_page.h"

#include <QVBoxLayout>

#include "app/controller/login/login_controller.h"
#include "app/ui/view/login/login_view.h"

LoginPage::LoginPage(bool biometricOnTap, QWidget* parent) : reactive::Page(parent), biometricOnTap_(biometricOnTap) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("biometricOnTap", biometricOnTap);
  ownController<LoginController>();
  view_ = new LoginView(biometricOnTap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view was built without a parent; adding it to the page's layout makes the page its owner.
  layout->addWidget(view_);
}
