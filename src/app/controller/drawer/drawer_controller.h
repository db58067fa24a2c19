#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "app/core/controller/base_controller.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "reactive/list.h"
#include "reactive/value.h"

class AlertRepository;
class TabRepository;

namespace platform {
class UrlLauncher;
}
namespace reactive {
class Page;
}

// The side drawer's state: the user's modules, sections and pages (the very records the boxes
// hold, so a change here is seen by every reader of those boxes), the favourites, the unviewed
// count, the logo, and the drawer's router from a page id to its page.
class MyDrawerController : public BaseController {
  Q_OBJECT
 public:
  using Module = std::shared_ptr<HomeModulesListModel>;
  using Section = std::shared_ptr<ReservationViewTabContainerModel>;
  using Group = std::shared_ptr<ReservationViewTabGroupModel>;

  // Where the router sends a page id: the controller deleted before the page is opened (its
  // type name, null for none) and the page.
  struct Route {
    const char* deletedController = nullptr;
    std::function<reactive::Page*()> page;
  };

  // `alertRepository`: its gate tells when a flow over the inbox ends.
  MyDrawerController(std::shared_ptr<TabRepository> tabRepository, std::shared_ptr<AlertRepository> alertRepository);

  reactive::List<Module> homeModulesList;
  reactive::List<Section> containerList;
  reactive::List<Group> groupList;
  reactive::Value<int> unViewedCount{0};
  reactive::Value<QString> logoUrl;
  QList<qint64> moduleIds{0};
  std::shared_ptr<TabRepository> tabRepository;
  std::shared_ptr<AlertRepository> alertRepository;

  void onInit() override;
  // The inbox's unviewed count; kept as it was (the last whole figure, none at first) while a flow
  // writes the inbox, and counted when the last one ends.
  void setUnViewedCount();

  // The page's title; the on-demand pages 542, 543, 544 add " ( n )" with the cached count of
  // their type, or the server's count while nothing of that type is cached.
  QString getGroupTitle(const ReservationViewTabGroupModel& group) const;
  int favouriteCount() const;

  // Toggles the favourite mark of the page at `index` of groupList, stores it and tells the
  // server (not awaited) with "favourite_order" = favouriteCount + 1.
  void makeFavourite(int index, int favouriteCount);
  // Expand or collapse a module or section; never stored.
  void makeModuleHide(int index);
  void makeContainerHide(int index);

  // Marks the module, section and page selected (the page also on the server, not awaited)
  // and replaces the page stack with the page for `groupId`.
  void navigation(qint64 moduleId, qint64 containerId, qint64 groupId, const QString& title);
  // Opens a favourite page through its section; nothing opens when its section is unknown.
  void navigationSelected(const Group& group);

  static Route routeFor(qint64 groupId, const QString& title);

  // Opens the organisation's site (preference "client_site") when it is an http or https
  // address that the launcher can open; otherwise nothing opens and false comes back.
  bool openClientSite(platform::UrlLauncher& launcher) const;

 private:
  void loadModuleIds();
  void loadModules();
  void loadContainers();
  void loadGroups();
};
