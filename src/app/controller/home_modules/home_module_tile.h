#pragma once

#include <memory>

#include "app/data/model/home_modules/home_modules_list_model.h"

// One tile of the modules page: the stored module and whether this user may open it. The lock is
// the page's own view of the module: the stored record is never changed for it.
struct HomeModuleTile {
  std::shared_ptr<HomeModulesListModel> module;
  qint64 status = 0;  // the module's status, or 1 for a module the user holds no privilege for
  bool locked() const { return status != 0; }
};
