#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "app/core/repository/base_repository.h"
#include "app/data/model/user_login/user_login_model.h"

class UserLoginService;

// The server's lists read into records. A transport error becomes the user's message (a 401
// ends the session first); an answer that is not a list of well-formed objects throws
// FormatError, and nothing of that list is returned.
class UserLoginRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit UserLoginRepository(std::shared_ptr<UserLoginService> userLoginService);

  QCoro::Task<QList<std::shared_ptr<UserLoginModel>>> getUserLoginList();

  std::shared_ptr<UserLoginService> userLoginService;
};
