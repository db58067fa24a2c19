/*
 * Turns the stored modules into tiles and a tapped tile into the page it opens. onInit reads the
 * user's privileges before the modules, because the lock of a tile is worked out from the
 * privilege ids. navigation then moves the selection through three boxes, from module to section
 * to page, and the id found at one step is the key for the next. The ids end in pageFor, which
 * looks them up in a fixed table and falls back to an under-development page.
 */
#include "app/controller/home_modules/home_modules_controller.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/operator/operator_report_controller.h"

#include <algorithm>
#include <array>

#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/boxes/user_module_privilege_model_box.h"
#include "helpers/functions.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

namespace {

// A new value needs its own case in pageFor: the switch there has no default, so an uncovered
// value would fall out of it and the search would go on with the next row.
enum class Target {
  onDemandList,
  report,
  dashboard,
  ticketList,
  annualUsage,
  monthlyUsage,
  buildingMap,
  operatorReport,
  advancedReport
};

// A module, its section and page, and the page they open; `typeId` for the on-demand lists.
struct Route {
  qint64 module;
  qint64 section;
  qint64 page;
  Target target;
  int typeId = 0;
  // Read for report rows, where it goes into both the title and the report itself; the other rows
  // leave it at none.
  FrequencySpecialType frequency = FrequencySpecialType::none;
};

// A row matches only when all three ids agree, so a page id may appear twice: 574 opens the
// dashboard under module 1, section 153 and under module 12, section 140. The type ids do not
// follow the order of the page ids: 542 gives 3, 543 gives 1 and 544 gives 2. The first match
// wins, so a repeated triple would never be reached.
constexpr std::array kRoutes{
    Route{1, 142, 542, Target::onDemandList, 3},
    Route{1, 142, 543, Target::onDemandList, 1},
    Route{1, 142, 544, Target::onDemandList, 2},
    Route{1, 145, 552, Target::report, 0, FrequencySpecialType::onDemand},
    Route{1, 145, 553, Target::report, 0, FrequencySpecialType::scheduled},
    Route{1, 153, 574, Target::dashboard},
    Route{9, 44, 144, Target::ticketList},
    Route{12, 140, 546, Target::annualUsage},
    Route{12, 140, 573, Target::monthlyUsage},
    Route{12, 140, 574, Target::dashboard},
    Route{12, 140, 534, Target::buildingMap},
    Route{12, 147, 556, Target::report, 0, FrequencySpecialType::onDemand},
    Route{12, 147, 557, Target::report, 0, FrequencySpecialType::scheduled},
    Route{17, 117, 445, Target::operatorReport},
    Route{18, 146, 554, Target::report, 0, FrequencySpecialType::onDemand},
    Route{18, 146, 555, Target::report, 0, FrequencySpecialType::scheduled},
    Route{18, 141, 560, Target::advancedReport},
};

}  // namespace

HomeModulesController::HomeModulesController() = default;

void HomeModulesController::onInit() {
  BaseController::onInit();
  loadPrivilegedModuleIds();
  loadModules();
}

void HomeModulesController::loadPrivilegedModuleIds() {
  // Built afresh from the signed-in user's rows: nothing of an earlier user is carried over.
  privilegedModuleIds = {0};
  // Repeated rows do no harm, since loadModules just asks whether the list contains an id.
  for (const auto& privilege : userModulePrivilegeModelBox->getIterable())
    privilegedModuleIds.append(privilege->moduleId);
}

void HomeModulesController::loadModules() {
  status = Status::loading;
  const auto modules = homeModulesListModelBox->getIterable();
  // The tiles are cleared as well, so a reload that finds nothing does not leave earlier tiles
  // under the empty status.
  if (modules.isEmpty()) {
    tiles.clear();
    status = Status::empty;
    return;
  }
  QList<HomeModuleTile> list;
  list.reserve(modules.size());
  // With privileges {0, 9}, module 9 stored with status 0 keeps 0 and is usable, while module 12
  // stored with 0 gets 1 and is locked. A privileged module whose own status is not 0 stays locked
  // too.
  for (const auto& module : modules)
    list.append({module, privilegedModuleIds.contains(module->id) ? module->status : 1});
  // The sort is stable so that modules of equal status keep the order of the box.
  std::stable_sort(list.begin(), list.end(),
                   [](const HomeModuleTile& a, const HomeModuleTile& b) { return a.status < b.status; });
  // Filled before the status turns to success, so a reader that reacts to the status finds the new
  // tiles.
  tiles.assign(std::move(list));
  status = Status::success;
}

void HomeModulesController::navigation(const std::shared_ptr<HomeModulesListModel>& model) {
  if (!model) return;
  // The lock lives in the tile and not in the record, so it has to be looked up here. Tiles are
  // matched by the record object, not by its id: callers must pass the pointer that the tile
  // holds.
  const auto& shown = tiles.items();
  if (std::any_of(shown.cbegin(), shown.cend(),
                  [&](const HomeModuleTile& t) { return t.module == model && t.locked(); }))
    return;

  homeModulesListModelBox->unselectAllModule();
  homeModulesListModelBox->selectModule(model);
  reservationViewTabContainerModelBox->unselectAllModule();
  // An id of 0 means no section; pageFor then matches no row, as the table has no section 0.
  const qint64 containerId = reservationViewTabContainerModelBox->selectModuleWithId(model->id);
  reservationViewTabGroupModelBox->unselectAllModule();
  // A module without a section has no page either.
  const qint64 groupId = containerId == 0 ? 0 : reservationViewTabGroupModelBox->selectModuleWithId(containerId);

  // The on-demand list, operator and advanced-report pages get a fresh controller each time:
  // pageFor deletes their controllers before it builds the page.
  reactive::Page* page = pageFor(*model, containerId, groupId);
  // Last: replacing the stack deletes this controller along with the modules page.
  if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(page);
  else delete page;
}

// The two flags remember how far the ids matched and so pick the fallback title: module 12 with
// section 140 and page 999 shows the section's name, module 12 with section 999 shows the module's
// name, and module 5 shows "Module".
reactive::Page* HomeModulesController::pageFor(const HomeModulesListModel& model, qint64 containerId,
                                               qint64 groupId) const {
  bool knownModule = false;
  bool knownSection = false;
  for (const Route& route : kRoutes) {
    if (route.module != model.id) continue;
    knownModule = true;
    if (route.section != containerId) continue;
    knownSection = true;
    if (route.page != groupId) continue;
    // Each case returns, so the first full match ends the search.
    switch (route.target) {
      case Target::onDemandList:
        reactive::Container::instance().remove<OnDemandUserNotificationListController>();
        return makeOnDemandUserNotificationListPage(reservationViewTabGroupModelBox->getGroupTitle(groupId),
                                                    route.typeId);
      case Target::report:
        return makeUserReportNotificationView(getPageTitle(int(route.module), route.frequency), 2, int(route.module),
                                              route.frequency);
      case Target::dashboard: return makeDashboardPage();
      case Target::ticketList: return makeTicketListPage();
      case Target::annualUsage: return makeAnnualPowerUsagePage();
      case Target::monthlyUsage: return makeMonthlyPowerUsagePage();
      case Target::buildingMap: return makeBuildingMapPage();
      case Target::operatorReport:
        reactive::Container::instance().remove<OperatorReportController>();
        return makeOperatorReportPage();
      case Target::advancedReport:
        reactive::Container::instance().remove<AdvancedReportingController>();
        return makeAdvancedReportPage();
    }
  }
  // Tested before knownModule because a known section implies a known module; the other way round
  // the section's name would never be shown.
  if (knownSection) return makeUnderDevelopment(reservationViewTabContainerModelBox->getContainerName(containerId));
  if (knownModule) return makeUnderDevelopment(model.name);
  return makeUnderDevelopment(QStringLiteral("Module"));
}

void HomeModulesController::logout() { confirmLogout(); }
