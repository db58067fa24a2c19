/*
 * Fills the signed-in user's profile values from the stored preferences when the controller is
 * initialised, and hands sign-out to the confirmation dialog of BaseController.
 */
#include "app/controller/userauth/user_controller.h"

#include "app/data/shared/my_preferences.h"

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

void UserController::logout() { confirmLogout(); }
