#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "app/core/repository/base_repository.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"

class UserModulePrivilegeService;

// The server's lists read into records. A transport error becomes the user's message (a 401
// ends the session first); an answer that is not a list of well-formed objects throws
// FormatError, and nothing of that list is returned.
class UserModulePrivilegeRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit UserModulePrivilegeRepository(std::shared_ptr<UserModulePrivilegeService> userModulePrivilegeService);

  QCoro::Task<QList<std::shared_ptr<UserModulePrivilegeModel>>> getUserModulePrivilegeList();

  std::shared_ptr<UserModulePrivilegeService> userModulePrivilegeService;
};
