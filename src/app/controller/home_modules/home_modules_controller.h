#pragma once

#include <QList>
#include <memory>

#include "app/controller/home_modules/home_module_tile.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "reactive/list.h"
#include "reactive/value.h"

namespace reactive {
class Page;
}

// The modules page's state: the user's home modules as tiles, usable ones first, and the router
// from a module to its first section and page.
class HomeModulesController : public BaseController {
  Q_OBJECT
 public:
  enum class Status { loading, success, empty };

  HomeModulesController();

  // Chooses `model`, its first section and that section's first page in the boxes, then replaces
  // the page stack with the page they name. Locked modules are not opened.
  void navigation(const std::shared_ptr<HomeModulesListModel>& model);
  // The page `navigation` opens for these ids (the first section and page already chosen).
  reactive::Page* pageFor(const HomeModulesListModel& model, qint64 containerId, qint64 groupId) const;
  // Asks for confirmation, then signs out.
  void logout();

  reactive::Value<Status> status{Status::loading};
  reactive::List<HomeModuleTile> tiles;
  // The module ids the user holds a privilege for; 0 always counts.
  QList<qint64> privilegedModuleIds{0};

 protected:
  void onInit() override;

 private:
  void loadPrivilegedModuleIds();
  void loadModules();
};
