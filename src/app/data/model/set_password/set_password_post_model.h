#pragma once

#include <QString>

#include <http/json.h>

// The password-change request. Passwords travel exactly as typed.
class SetPasswordPostModel {
 public:
  static constexpr const char* kChangePasswordForm = "change_password_form";

  QString oldPassword;
  QString password;
  int userId = 0;
  QString formType = QLatin1String(kChangePasswordForm);

  // {"old_password", "password", "user_id", "form_type"}.
  http::Json toJson() const;
};
