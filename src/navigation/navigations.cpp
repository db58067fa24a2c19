/*
 * Chooses the home page through a chain of checks on the stored host, the login, the user's
 * privileges and the selected module, where the first one that fails decides the page. Once a
 * module is selected, selectedPage maps the numbers of module, section and page to a page factory.
 * Combinations outside that table end on an under-development page, whose title depends on how far
 * the selection matched.
 */
#include "navigation/navigations.h"

#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/shared/my_preferences.h"
#include "helpers/functions.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"

// The lookups happen once; later builds read the current contents of the same shared objects, so a
// changed selection shows up on the next build.
Navigation::Navigation() {
  auto& container = reactive::Container::instance();
  homeModulesBox_ = container.find<HomeModulesListModelBox>();
  containerBox_ = container.find<ReservationViewTabContainerModelBox>();
  groupBox_ = container.find<ReservationViewTabGroupModelBox>();
  myPreferences_ = container.find<MyPreferences>();
}

reactive::Page* Navigation::build() const {
  // The order matters: a missing host wins over a missing login, as both are tested before the
  // boxes are asked anything.
  if (!myPreferences_->getBool(QStringLiteral("host"))) return makeServerPage();
  // Not the tap-only mode: on phones the biometric prompt starts by itself.
  if (!myPreferences_->getBool(QStringLiteral("login"))) return makeLoginPage(false);
  if (!homeModulesBox_->isUserGrantedPrivileges()) return makeWelcomePage();
  if (!homeModulesBox_->isModuleSelected()) return makeModulesPage();
  return selectedPage();
}

reactive::Page* Navigation::selectedPage() const {
  const qint64 module = homeModulesBox_->getSelectedModule();
  const QString moduleName = homeModulesBox_->getSelectedModuleName();
  // With a module but no section there is nothing to look up in the table, so the module's name
  // becomes the title.
  if (!containerBox_->isModuleSelected()) return makeUnderDevelopment(moduleName);
  const qint64 section = containerBox_->getSelectedModule();
  const bool pageSelected = groupBox_->isModuleSelected();
  // 0 stands for no selected page and equals none of the page numbers compared below, so such a
  // selection falls through to otherPage().
  const qint64 page = pageSelected ? groupBox_->getSelectedModule() : 0;

  // A section of the table whose selected page has no row is titled with the section's name;
  // with no page selected, with the module's.
  const auto otherPage = [&] {
    return pageSelected ? makeUnderDevelopment(containerBox_->getContainerName(section))
                        : makeUnderDevelopment(moduleName);
  };
  // The module number goes into both the title and the view: module 12, section 147, page 557
  // gives the scheduled report of module 12.
  const auto report = [&](int moduleId, FrequencySpecialType type) {
    return makeUserReportNotificationView(getPageTitle(moduleId, type), 2, moduleId, type);
  };

  switch (module) {
    case 1:
      // Page 543 here opens the list titled with group 543's title and passes 1 as the second
      // argument; page 545 has no row and gets the section's name.
      if (section == 142) {
        if (page == 542) return makeOnDemandUserNotificationListPage(groupBox_->getGroupTitle(542), 3);
        if (page == 543) return makeOnDemandUserNotificationListPage(groupBox_->getGroupTitle(543), 1);
        if (page == 544) return makeOnDemandUserNotificationListPage(groupBox_->getGroupTitle(544), 2);
        return otherPage();
      }
      if (section == 145) {
        if (page == 552) return report(1, FrequencySpecialType::onDemand);
        if (page == 553) return report(1, FrequencySpecialType::scheduled);
        return otherPage();
      }
      // This section compares the page id alone, selected or not, and falls back to the module.
      if (section == 153)
        return groupBox_->getSelectedModule() == 574 ? makeDashboardPage() : makeUnderDevelopment(moduleName);
      // A section not listed for its module leaves the switch and reaches the final return.
      break;
    case 9:
      if (section == 44) return page == 144 ? makeTicketListPage() : otherPage();
      break;
    case 12:
      if (section == 140) {
        if (page == 546) return makeAnnualPowerUsagePage();
        if (page == 573) return makeMonthlyPowerUsagePage();
        if (page == 534) return makeBuildingMapPage();
        return otherPage();
      }
      if (section == 147) {
        if (page == 556) return report(12, FrequencySpecialType::onDemand);
        if (page == 557) return report(12, FrequencySpecialType::scheduled);
        return otherPage();
      }
      break;
    case 17:
      if (section == 117) return page == 445 ? makeOperatorReportPage() : otherPage();
      break;
    case 18:
      if (section == 141) return page == 560 ? makeAdvancedReportPage() : otherPage();
      if (section == 146) {
        if (page == 554) return report(18, FrequencySpecialType::onDemand);
        if (page == 555) return report(18, FrequencySpecialType::scheduled);
        return otherPage();
      }
      break;
    default: break;
  }
  // Reached by an unlisted module or section, for example module 9 with section 45; the title is
  // then the module's name even when a page is selected.
  return makeUnderDevelopment(moduleName);
}
