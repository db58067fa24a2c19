#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/data/model/set_password/set_password_model.h"

class SetPasswordService;

// The password change. A transport error is thrown as the user's message (UserMessage), with
// no 401 rule; an answer of the wrong shape as FormatError.
class SetPasswordRepository {
 public:
  explicit SetPasswordRepository(std::shared_ptr<SetPasswordService> setPasswordService);

  QCoro::Task<SetPasswordModel> postSetPassword();

  std::shared_ptr<SetPasswordService> setPasswordService;
};
