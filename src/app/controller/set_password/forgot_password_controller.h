#pragma once

#include <QString>

#include "app/core/controller/base_controller.h"
#include "reactive/value.h"

// Kept registered for the password pages; it has no operation yet.
class ForgotPasswordController : public BaseController {
  Q_OBJECT
 public:
  ForgotPasswordController() = default;

  // The e-mail field of a reset form, empty.
  reactive::Value<QString> email;
};
