/*
 * Fills the drawer from the local boxes, keeps its marks and selection, and turns a chosen group
 * into a page. At start the privileges are read before the modules they filter; sections and
 * groups load independently. A chosen group passes through navigationSelected, which finds its
 * section and builds the title, to navigation, which moves the selection in the three lists,
 * stores it, reports the group to the server and opens the page. List entries are shared pointers,
 * so a record is changed in place and then written back into its slot.
 */
#include "app/controller/drawer/drawer_controller.h"

#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <string_view>

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/repository/tab/tab_repository.h"
#include "app/data/shared/my_preferences.h"
#include "helpers/web_page.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "platform/url_launcher.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

namespace {

// The server only hears about it; its answer and failures change nothing here.
QCoro::Task<> sendUpdate(std::shared_ptr<TabRepository> repository, TabUpdateType type, qint64 groupId, bool value,
                         int favouriteOrder) {
  co_await repository->updateReservationViewTab(type, groupId, value, favouriteOrder);
}

// Clears the selection of every record but the one with `id`, which is selected; each change
// is written back into the list (so the drawer redraws) and stored.
template <class T, class Id, class Store, class Changed>
void select(reactive::List<std::shared_ptr<T>>& list, qint64 id, Id idOf, Store store, Changed changed) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    // A copy of the pointer keeps the record alive while replace() overwrites its slot.
    const std::shared_ptr<T> record = list.at(i);
    // Clearing and selecting are separate tests, so a record that is already selected is cleared,
    // selected again and stored twice. `changed` runs for it as well, which means that choosing
    // the same group again informs the server again.
    if (record->isSelected) {
      record->isSelected = false;
      list.replace(i, record);
      store(record);
    }
    // When no record has this id, the loop ends with nothing selected in the list.
    if (idOf(*record) == id) {
      record->isSelected = true;
      list.replace(i, record);
      store(record);
      changed(record);
    }
  }
}

// Deletes the controller a page is opened with, so that the page starts afresh.
void deleteController(const char* name) {
  // A route without a controller to delete passes null, and a string_view must not be built from
  // that.
  if (!name) return;
  // The names are compared by content and must match those in routeFor letter for letter; a name
  // without a branch here deletes nothing. A new route that needs a fresh controller therefore
  // needs a line in both places.
  if (std::string_view(name) == "OnDemandUserNotificationListController")
    reactive::Container::instance().remove<OnDemandUserNotificationListController>();
  if (std::string_view(name) == "DashboardController") reactive::Container::instance().remove<DashboardController>();
  if (std::string_view(name) == "OperatorReportController")
    reactive::Container::instance().remove<OperatorReportController>();
  if (std::string_view(name) == "AdvancedReportingController")
    reactive::Container::instance().remove<AdvancedReportingController>();
  if (std::string_view(name) == "BuildingMapController")
    reactive::Container::instance().remove<BuildingMapController>();
  if (std::string_view(name) == "AnnualPowerUsageController")
    reactive::Container::instance().remove<AnnualPowerUsageController>();
  if (std::string_view(name) == "MonthlyPowerUsageController")
    reactive::Container::instance().remove<MonthlyPowerUsageController>();
}

// A new key for each on-demand list, so the page is always built anew.
reactive::Page* onDemandListPage(const QString& title, int typeId) {
  reactive::Page* page = makeOnDemandUserNotificationListPage(title, typeId);
  page->setProperty("key", QUuid::createUuid().toString(QUuid::WithoutBraces));
  return page;
}

}  // namespace

MyDrawerController::MyDrawerController(std::shared_ptr<TabRepository> tabRepository,
                                       std::shared_ptr<AlertRepository> alertRepository)
    : tabRepository(std::move(tabRepository)), alertRepository(std::move(alertRepository)) {}

void MyDrawerController::onInit() {
  BaseController::onInit();
  // `this` as the context object ends the connection together with the controller, so the lambda
  // cannot run on a deleted one.
  connect(alertRepository->syncProgress.get(), &AlertSyncProgress::busyChanged, this, [this](bool busy) {
    // The count is taken when the work ends; at its start the earlier number is left standing.
    if (!busy) setUnViewedCount();
  });
  logoUrl = myPreferences->getString(QStringLiteral("logo_url"));
  setUnViewedCount();
  // Must come before loadModules, which drops each module whose id is not in moduleIds.
  loadModuleIds();
  loadModules();
  loadContainers();
  loadGroups();
}

void MyDrawerController::setUnViewedCount() {
  // A partial inbox (a Sync's refill, a synchronisation's slices) is never counted.
  if (alertRepository->syncProgress->isBusy()) return;
  unViewedCount = appRemoteMessageModelBox->unViewedCount();
}

void MyDrawerController::loadModuleIds() {
  // Two privileges for the same module add its id twice, which the contains() test does not mind.
  for (const auto& privilege : userModulePrivilegeModelBox->getIterable()) moduleIds.append(privilege->moduleId);
}

void MyDrawerController::loadModules() {
  const QList<Module> all = homeModulesListModelBox->getIterable();
  // An empty box leaves the list untouched, whereas a filled box with no permitted module empties
  // it below.
  if (all.isEmpty()) return;
  QList<Module> shown;
  // A locked module (status other than 0) or one without a privilege stays out of the drawer.
  for (const Module& module : all)
    if (moduleIds.contains(module->id) && module->status == 0) shown.append(module);
  homeModulesList.assign(shown);
}

void MyDrawerController::loadContainers() {
  const QList<Section> all = reservationViewTabContainerModelBox->getIterable();
  // As with the modules, an empty box does not clear what the list holds.
  if (!all.isEmpty()) containerList.assign(all);
}

void MyDrawerController::loadGroups() {
  QList<Group> all = reservationViewTabGroupModelBox->getIterable();
  if (all.isEmpty()) return;
  // Plain UTF-16 code-unit order: "Beta" before "alpha".
  std::stable_sort(all.begin(), all.end(), [](const Group& a, const Group& b) { return a->title < b->title; });
  groupList.assign(all);
}

// Adds a count to the titles of the three on-demand groups and returns the others unchanged. The
// type numbers must agree with the pages routeFor opens for the same groups: 542 is type 3, 543
// type 1 and 544 type 2. For group 543 titled "Dashboard" with 4 headers in the box the result is
// "Dashboard ( 4 )".
QString MyDrawerController::getGroupTitle(const ReservationViewTabGroupModel& group) const {
  int typeId = 0;
  switch (group.groupId) {
    case 542: typeId = 3; break;
    case 543: typeId = 1; break;
    case 544: typeId = 2; break;
    default: return group.title;
  }
  qint64 count = onDemandUserNotificationListModelBox->getCounts(typeId);
  // With nothing in the box the group's own count is shown: 0 headers and a count of 7 give "( 7
  // )".
  if (count == 0) count = group.count;
  return group.title + QStringLiteral(" ( ") + QString::number(count) + QStringLiteral(" )");
}

int MyDrawerController::favouriteCount() const {
  const QList<Group>& groups = groupList.items();
  return int(std::count_if(groups.cbegin(), groups.cend(), [](const Group& group) { return group->isFavourite; }));
}

void MyDrawerController::makeFavourite(int index, int favouriteCount) {
  // An index outside the list is ignored, and nothing is stored or sent.
  if (index < 0 || index >= groupList.size()) return;
  const Group group = groupList.at(index);
  group->isFavourite = !group->isFavourite;
  groupList.replace(index, group);
  // The box keeps a stored favourite mark on writing; should it hold another copy of this
  // page, that copy must lose the mark too, or un-marking would not survive a restart.
  if (const Group stored = reservationViewTabGroupModelBox->getData(idKey(group->groupId)); stored && stored != group)
    stored->isFavourite = group->isFavourite;
  // Comes after the change to the stored copy; in the other order the write would still find the
  // old mark and keep it.
  reservationViewTabGroupModelBox->putData(group);
  // The order sent is the caller's count plus one, so 2 becomes 3, for marking and un-marking
  // alike.
  startDetached(
      sendUpdate(tabRepository, TabUpdateType::favorite, group->groupId, group->isFavourite, favouriteCount + 1));
}

// Flips the flag on the shared record and writes it back into its slot. This step writes no box
// and sends nothing to the server; the same holds for makeContainerHide.
void MyDrawerController::makeModuleHide(int index) {
  if (index < 0 || index >= homeModulesList.size()) return;
  const Module module = homeModulesList.at(index);
  module->isHide = !module->isHide;
  homeModulesList.replace(index, module);
}

void MyDrawerController::makeContainerHide(int index) {
  if (index < 0 || index >= containerList.size()) return;
  const Section section = containerList.at(index);
  section->isHide = !section->isHide;
  containerList.replace(index, section);
}

// Moves the selection to one module, one section and one group, then opens the group's page. All
// three selections go to their boxes, but only the group's is sent to the server. The title
// matters just for groups without a page of their own.
void MyDrawerController::navigation(qint64 moduleId, qint64 containerId, qint64 groupId, const QString& title) {
  select(
      homeModulesList, moduleId, [](const HomeModulesListModel& m) { return m.id; },
      [this](const Module& m) { homeModulesListModelBox->putData(m); }, [](const Module&) {});
  select(
      containerList, containerId, [](const ReservationViewTabContainerModel& c) { return c.containerId; },
      [this](const Section& c) { reservationViewTabContainerModelBox->putData(c); }, [](const Section&) {});
  select(
      groupList, groupId, [](const ReservationViewTabGroupModel& g) { return g.groupId; },
      [this](const Group& g) { reservationViewTabGroupModelBox->putData(g); },
      [this](const Group& g) {
        startDetached(sendUpdate(tabRepository, TabUpdateType::selected, g->groupId, true, 0));
      });

  const Route route = routeFor(groupId, title);
  // The route holds a factory, not a finished page, so the old controller is gone before
  // route.page() builds the new page.
  deleteController(route.deletedController);
  // Without a navigator no page opens, though the selection has already been moved and stored.
  if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(route.page());
}

void MyDrawerController::navigationSelected(const Group& group) {
  if (!group) return;
  const QList<Section>& sections = containerList.items();
  const auto section = std::find_if(sections.cbegin(), sections.cend(),
                                    [&](const Section& s) { return s->containerId == group->containerId; });
  // A group whose section is not in the list does nothing at all: no selection changes and no page
  // opens.
  if (section == sections.cend()) return;
  // A section "Reports" with a group "Energy" gives the title "Reports / Energy".
  navigation(group->moduleId, group->containerId, group->groupId,
             (*section)->title + QStringLiteral(" / ") + group->title);
}

// Pairs each group id with a page factory and the name of the controller to delete first. Each
// name returned here has its branch in deleteController.
MyDrawerController::Route MyDrawerController::routeFor(qint64 groupId, const QString& title) {
  switch (groupId) {
    // No controller is deleted for this page; null says so.
    case 144: return {nullptr, makeTicketListPage};
    case 445: return {"OperatorReportController", makeOperatorReportPage};
    case 534: return {"BuildingMapController", makeBuildingMapPage};
    case 542:
      // The last argument is the type of the headers listed, the same number getGroupTitle counts
      // for this group.
      return {"OnDemandUserNotificationListController", [] { return onDemandListPage(QStringLiteral("Slide"), 3); }};
    case 543:
      return {"OnDemandUserNotificationListController",
              [] { return onDemandListPage(QStringLiteral("Dashboard"), 1); }};
    case 544:
      return {"OnDemandUserNotificationListController", [] { return onDemandListPage(QStringLiteral("Frame"), 2); }};
    case 546: return {"AnnualPowerUsageController", makeAnnualPowerUsagePage};
    case 560: return {"AdvancedReportingController", makeAdvancedReportPage};
    case 573: return {"MonthlyPowerUsageController", makeMonthlyPowerUsagePage};
    case 574: return {"DashboardController", makeDashboardPage};
    // Unknown ids get a placeholder page. The title is captured by value because the factory is
    // called after routeFor has returned.
    default: return {nullptr, [title] { return makeUnderDevelopment(title); }};
  }
}

bool MyDrawerController::openClientSite(platform::UrlLauncher& launcher) const {
  // The address is read at the time of the call, not kept from the start as logoUrl is.
  return openWebPage(launcher, myPreferences->getString(QStringLiteral("client_site")));
}
