#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include <QString>

#include "app/core/controller/base_controller.h"
#include "app/data/model/set_password/set_password_model.h"
#include "reactive/value.h"

class SetPasswordRepository;

// The password-change form's state and its one operation.
class SetPasswordController : public BaseController {
  Q_OBJECT
 public:
  static constexpr const char* kSucceededTitle = "Successed!";
  static constexpr const char* kMismatch = "Password didn't match";
  static constexpr const char* kUnreadableAnswer = "The server's answer could not be read.";

  explicit SetPasswordController(std::shared_ptr<SetPasswordRepository> setPasswordRepository);

  void onInit() override;

  // Sends the change for login `userId`; true when the server changed the password. Shows the
  // outcome in a snackbar; a field left empty sends and shows nothing.
  QCoro::Task<bool> getStatus(int userId);

  reactive::Value<QString> logoUrl;
  reactive::Value<std::optional<SetPasswordModel>> answer;
  reactive::Value<QString> oldPassword;
  reactive::Value<QString> newPassword;
  reactive::Value<QString> confirmPassword;
  std::shared_ptr<SetPasswordRepository> setPasswordRepository;

 private:
  void clearFields();
  static void showSnackbar(const QString& title, const QString& message);
};
