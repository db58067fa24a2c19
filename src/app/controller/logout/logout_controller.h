#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/logout/logout_response_model.h"

class LogoutRepository;

// Tells the server that the session's token is no longer used.
class LogoutController : public BaseController {
  Q_OBJECT
 public:
  explicit LogoutController(std::shared_ptr<LogoutRepository> logoutRepository);

  QCoro::Task<LogoutResponseModel> makeLogoutFromServer();

  std::shared_ptr<LogoutRepository> logoutRepository;
};
