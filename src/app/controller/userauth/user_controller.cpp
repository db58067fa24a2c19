#include "app/controller/userauth/user_controller.h"

#include <QApplication>
#include <QPushButton>

#include "app/core/controller/detached_task.h"
#include "app/data/shared/my_preferences.h"
#include "navigation/routes.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

void UserController::onInit() {
  BaseController::onInit();
  isLoading = true;
  name = myPreferences->getString(QStringLiteral("name"));
  profileImage = myPreferences->getString(QStringLiteral("profile_image"));
  title = myPreferences->getString(QStringLiteral("title"));
  companyDetail = myPreferences->getString(QStringLiteral("company_detail"));
  userLoginId = int(myPreferences->getInt(QStringLiteral("user_login_id")));
  isLoading = false;
}

void UserController::logout() {
  QWidget* parent = nullptr;
  if (reactive::Navigator* navigator = appNavigator(); navigator && navigator->stack())
    parent = navigator->stack()->window();
  if (!parent) parent = QApplication::activeWindow();
  QPointer<UserController> self(this);
  auto* dialog = reactive::MessageDialog::alert(parent, QStringLiteral("Logout!"),
                                                QStringLiteral("Are you sure you want to log out?"),
                                                QStringLiteral("Yes"));
  // Only the button signs out; closing the dialog any other way does nothing.
  QObject::connect(dialog->confirmButton(), &QPushButton::clicked, this, [self] {
    if (self) startDetached(self->makeLogout());
  });
}
