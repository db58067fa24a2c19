#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/data/model/login/login_model.h"

class LoginService;

// The sign-in. A transport error is thrown as the user's message (UserMessage), with no 401
// rule; an answer of the wrong shape as FormatError. A status-false answer comes back as it is.
class LoginRepository {
 public:
  explicit LoginRepository(std::shared_ptr<LoginService> loginService);

  QCoro::Task<LoginModel> postLogin();

  std::shared_ptr<LoginService> loginService;
};
