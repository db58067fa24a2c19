#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/data/model/logout/logout_response_model.h"

class LogoutService;

// The server sign-out; a failure is thrown as the user's message, without the 401 rule.
class LogoutRepository {
 public:
  explicit LogoutRepository(std::shared_ptr<LogoutService> logoutService);

  QCoro::Task<LogoutResponseModel> getLogout();

  std::shared_ptr<LogoutService> logoutService;
};
