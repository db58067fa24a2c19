#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "app/core/repository/base_repository.h"
#include "app/data/model/home_modules/home_modules_list_model.h"

class HomeModuleService;

// The server's lists read into records. A transport error becomes the user's message (a 401
// ends the session first); an answer that is not a list of well-formed objects throws
// FormatError, and nothing of that list is returned.
class HomeModulesRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit HomeModulesRepository(std::shared_ptr<HomeModuleService> homeModuleService);

  QCoro::Task<QList<std::shared_ptr<HomeModulesListModel>>> getHomeModulesList();

  std::shared_ptr<HomeModuleService> homeModuleService;
};
