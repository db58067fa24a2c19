#pragma once

#include <QString>

#include "app/core/controller/base_controller.h"
#include "reactive/value.h"

// The signed-in user's profile texts, read from the stored session, and the sign-out
// confirmation. Read by the drawer's header, the welcome page and the settings page.
class UserController : public BaseController {
  Q_OBJECT
 public:
  UserController() = default;

  reactive::Value<QString> name;
  reactive::Value<QString> title;
  // Base64 text of the image bytes.
  reactive::Value<QString> profileImage;
  reactive::Value<QString> companyDetail;
  reactive::Value<int> userLoginId{0};

  void onInit() override;
  // Asks "Are you sure you want to log out?"; "Yes" signs out, dismissing does nothing.
  void logout();
};
