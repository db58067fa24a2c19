/*
 * Checks which page the home router picks from the stored state: server, sign-in, welcome,
 * modules, a page from the module/section/page table, or the under-development placeholder. Tests
 * write records through ShellFixture, then decide() builds a new page from them and reduces it to
 * a route and a title. The table tests run their rows on the same boxes, so the module, section
 * and page records are cleared before each row, while preferences and privileges stay. Other tests
 * ask the boxes directly what is selected or privileged, and the last one examines a placeholder's
 * pixels.
 */
#include <memory>
#include <optional>

#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/ui/pages/under_development/under_development.h"
#include "navigation/routes.h"
#include "shell_fixture.h"

namespace {

// What the home router shows, as the user would see it.
struct Shown {
  QString route;
  QString title;  // the app bar's title
  // Keeps the page alive after decide() returns, so a test can still read its properties; it is
  // destroyed together with the Shown.
  std::unique_ptr<reactive::Page> page;
};

// The decision is made afresh on each call from the state stored at that moment, so tests call
// this again after every change.
Shown decide() {
  std::unique_ptr<reactive::Page> page(createHomeRouterPage());
  auto* placeholder = qobject_cast<UnderDevelopment*>(page.get());
  // Braced initialisers are evaluated from left to right, so the name and title are read before
  // the last one moves the page away. A page that is no placeholder and has no "title" property
  // gives an empty title, which is what the table rows with "" expect.
  return {page->objectName(), placeholder ? placeholder->title() : page->property("title").toString(), std::move(page)};
}

class HomeRouter : public ShellFixture {
 protected:
  // Privileges are not cleared, and the table test depends on that: it grants its one privilege a
  // single time, before its loop.
  static void clearSelectionBoxes() {
    auto& container = reactive::Container::instance();
    container.find<HomeModulesListModelBox>()->clearData();
    container.find<ReservationViewTabContainerModelBox>()->clearData();
    container.find<ReservationViewTabGroupModelBox>()->clearData();
  }
};

TEST_F(HomeRouter, ChoosesServerSignInWelcomeOrModulesFromTheStoredState) {
  EXPECT_EQ(decide().route, "ServerPage");

  chooseServer(false);
  Shown login = decide();
  EXPECT_EQ(login.route, "LoginPage");
  EXPECT_EQ(login.page->property("biometricOnTap"), QVariant(false));

  prefs()->preferences->setBool("login", true);
  EXPECT_EQ(decide().route, "WelcomePage") << "no module at all";
  // The user's module is 9, but the privilege that follows is for 12, so the two do not meet.
  // Module 12 is then added for user 8, which must not complete the pair either.
  addModule(9, "Tickets", true);
  addPrivilege(12);
  EXPECT_EQ(decide().route, "WelcomePage") << "no module of the user is privileged";
  addModule(12, "Locations", false, /*userId=*/8);
  EXPECT_EQ(decide().route, "WelcomePage") << "another user's module does not count";

  addModule(0, "Home");
  // Module 9 is stored again, this time unselected: with a privileged module present and none
  // selected, the list of modules shows.
  addModule(9, "Tickets", false);
  EXPECT_EQ(decide().route, "ModulesPage") << "module 0 always counts as privileged";
}

// The three ids are stored as selected, and the rest is what must show. typeId and mode are set
// just for pages that take such an argument; where one is empty, its checks are skipped.
struct Row {
  qint64 module, section, page;
  const char* route;
  QString title;  // of the page, or its "title" argument
  std::optional<int> typeId;
  std::optional<int> mode;
};

TEST_F(HomeRouter, OpensThePageOfEveryRowOfTheTable) {
  const QString dash = "Dashboard / ", loc = "Location Reporting / ", adv = "Advanced Reporting / ";
  const Row rows[] = {
      {1, 142, 542, "OnDemandUserNotificationListPage", "Page 542", 3, {}},
      {1, 142, 543, "OnDemandUserNotificationListPage", "Page 543", 1, {}},
      {1, 142, 544, "OnDemandUserNotificationListPage", "Page 544", 2, {}},
      {1, 145, 552, "UserReportNotificationView", dash + "On Demand", {}, 2},
      {1, 145, 553, "UserReportNotificationView", dash + "Scheduled", {}, 2},
      {1, 153, 574, "DashboardPage", "", {}, {}},          // the real page
      {9, 44, 144, "TicketListPage", "", {}, {}},          // the real page: its title is the status filter
      {12, 140, 546, "AnnualPowerUsagePage", "", {}, {}},  // the real pages: titled by their app bar
      {12, 140, 573, "MonthlyPowerUsagePage", "", {}, {}},
      {12, 140, 534, "BuildingMapPage", "", {}, {}},
      {12, 147, 556, "UserReportNotificationView", loc + "On Demand", {}, 2},
      {12, 147, 557, "UserReportNotificationView", loc + "Scheduled", {}, 2},
      {17, 117, 445, "OperatorReportPage", "", {}, {}},  // the real page
      {18, 141, 560, "AdvancedReportPage", "", {}, {}},  // the real page
      {18, 146, 554, "UserReportNotificationView", adv + "On Demand", {}, 2},
      {18, 146, 555, "UserReportNotificationView", adv + "Scheduled", {}, 2},
  };
  chooseServer(true);
  // One privileged module is enough to get past the welcome page, so this single grant serves
  // every row, including those of modules 9, 12, 17 and 18. It is also why each round adds module
  // 1.
  addPrivilege(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.module << "/" << row.section << "/" << row.page);
    clearSelectionBoxes();
    addModule(row.module, QString("Module %1").arg(row.module), true);
    // In rows of module 1 this stores the same module a second time, so it must be selected again
    // or it would undo the line above. In other rows it is there unselected, just for its
    // privilege.
    addModule(1, "Module 1", row.module == 1);
    addSection(row.section, row.module, QString("Section %1").arg(row.section), true);
    addPage(row.page, row.section, QString("Page %1").arg(row.page), true);

    const Shown shown = decide();
    EXPECT_EQ(shown.route, row.route);
    EXPECT_EQ(shown.title, row.title);
    if (row.typeId) {
      EXPECT_EQ(shown.page->property("typeId"), QVariant(*row.typeId));
      EXPECT_EQ(shown.page->property("title"), QVariant(row.title));
    }
    if (row.mode) {
      EXPECT_EQ(shown.page->property("mode"), QVariant(*row.mode));
      EXPECT_EQ(shown.page->property("moduleId"), QVariant(int(row.module)));
      // On Demand and Scheduled share one route and one mode, so this argument tells them apart.
      // The expected value follows from the title's ending: "Dashboard / Scheduled" wants the
      // scheduled type.
      EXPECT_EQ(shown.page->property("frequencySpecialType"),
                QVariant(row.title.endsWith("Scheduled") ? QString("FrequencySpecialType.scheduled")
                                                         : QString("FrequencySpecialType.onDemand")));
    }
  }
}

struct Gap {
  qint64 module;
  std::optional<qint64> section, page;  // none: nothing selected at that level
  QString title;
};

// The title is the section's when the table knows the section in that module but not the selected
// page: 12/140/574 gives "Section 140". With no page selected, or a section that the module's rows
// do not name, it is the module's: 12/140 without a page gives "Module 12". Section 153 gives the
// module's name in both of its rows.
TEST_F(HomeRouter, ShowsUnderDevelopmentTitledByTheModuleOrTheSectionWhereTheTableHasNoRow) {
  const Gap gaps[] = {
      {1, 153, 575, "Module 1"},                                  // the section that compares the page id alone
      {1, 153, {}, "Module 1"},   {12, 140, 574, "Section 140"},  // the dashboard page, but in another module's section
      {12, 140, {}, "Module 12"}, {18, 146, 999, "Section 146"},
      {9, 44, 145, "Section 44"}, {9, {}, {}, "Module 9"},    // no section selected
      {9, {}, 144, "Module 9"},   {9, 140, 546, "Module 9"},  // a section that module 9's rows don't name
      {55, 44, 144, "Module 55"},                             // a module outside the table
  };
  chooseServer(true);
  addModule(0, "Home");
  for (const Gap& gap : gaps) {
    SCOPED_TRACE(testing::Message() << gap.module << "/" << gap.section.value_or(0) << "/" << gap.page.value_or(0));
    clearSelectionBoxes();
    // Module 0 counts as privileged without a privilege record, so every row gets past the welcome
    // page. It must be added again after each clearing.
    addModule(0, "Home");
    addModule(gap.module, QString("Module %1").arg(gap.module), true);
    // Present in every round but selected only where the row names it; elsewhere it is an
    // unselected section that the router must pass over. An empty optional never equals 140.
    addSection(140, gap.module, "Section 140", gap.section == 140);
    if (gap.section) addSection(*gap.section, gap.module, QString("Section %1").arg(*gap.section), true);
    // Another user's selection is not the signed-in user's.
    addPage(542, 142, "Page 542", true, /*userId=*/8);
    // A page without a selected section is filed under section 1, so 9/none/144 shows that a
    // selected page alone does not open the ticket list.
    if (gap.page) addPage(*gap.page, gap.section.value_or(1), QString("Page %1").arg(*gap.page), true);

    const Shown shown = decide();
    EXPECT_EQ(shown.route, UnderDevelopment::kRouteName);
    EXPECT_EQ(shown.title, gap.title);
  }
}

TEST_F(HomeRouter, SelectionReadsTheLastSelectedRecordOfTheUsersView) {
  chooseServer(true);
  auto& container = reactive::Container::instance();
  auto modules = container.find<HomeModulesListModelBox>();
  auto sections = container.find<ReservationViewTabContainerModelBox>();
  auto pages = container.find<ReservationViewTabGroupModelBox>();
  // With nothing stored, the selection reads answer 0 or an empty name. Lookups by id differ: at
  // the end of this test, an unknown id throws.
  EXPECT_FALSE(modules->isModuleSelected());
  EXPECT_EQ(modules->getSelectedModule(), 0);
  EXPECT_EQ(modules->getSelectedModuleName(), "");
  EXPECT_EQ(sections->getSelectedModule(), 0);
  EXPECT_EQ(pages->getSelectedModule(), 0);

  // Modules are stored as 12, 9 and sections as 44, 140, yet 12 and 140 win, so the order of
  // storing does not decide which record is last. In each box here it is the user's selected
  // record with the larger id.
  addModule(12, "Locations", true);
  addModule(9, "Tickets", true);
  addModule(17, "Operators", true, /*userId=*/8);
  EXPECT_EQ(modules->getSelectedModule(), 12);
  EXPECT_EQ(modules->getSelectedModuleName(), "Locations");

  addSection(44, 9, "Tickets", true);
  addSection(140, 12, "Energy", true);
  addPage(546, 140, "Annual", true);
  addPage(144, 44, "List", true);
  EXPECT_TRUE(sections->isModuleSelected());
  EXPECT_EQ(sections->getSelectedModule(), 140);
  EXPECT_EQ(pages->getSelectedModule(), 546);
  EXPECT_EQ(sections->getContainerName(44), "Tickets");
  EXPECT_EQ(pages->getGroupTitle(144), "List");
  EXPECT_THROW(sections->getContainerName(141), std::out_of_range);
  EXPECT_THROW(pages->getGroupTitle(999), std::out_of_range);
}

TEST_F(HomeRouter, UserWithoutPrivilegedModulesSeesWelcomeUntilAPrivilegeArrives) {
  chooseServer(true);
  // The same box object is asked three times, so its answer has to follow records that arrive
  // after it was fetched, including those in the privilege box.
  auto modules = reactive::Container::instance().find<HomeModulesListModelBox>();
  EXPECT_FALSE(modules->isUserGrantedPrivileges());
  addModule(12, "Locations");
  EXPECT_FALSE(modules->isUserGrantedPrivileges());
  addPrivilege(12);
  EXPECT_TRUE(modules->isUserGrantedPrivileges());
}

}  // namespace

// The faded person image shows behind the notice.
TEST_F(HomeRouter, UnderDevelopmentDrawsTheFadedPersonAboveItsNotice) {
  UnderDevelopment page("Module 9");
  page.resize(600, 600);
  const QImage grab = page.grab().toImage();
  const QPoint centre = page.rect().center();
  // The bottom left corner stands for the background; pixels that differ from it count as drawn.
  const QRgb background = grab.pixel(2, grab.height() - 2);
  int drawn = 0;
  // The person's head, between the top of the image and the notice's line.
  for (int y = centre.y() - 110; y < centre.y() - 40; ++y)
    for (int x = centre.x() - 60; x < centre.x() + 60; ++x) drawn += grab.pixel(x, y) != background;
  // The scanned area is 120 by 70, or 8400 pixels, so about an eighth of it must be drawn.
  EXPECT_GT(drawn, 1000);
}
