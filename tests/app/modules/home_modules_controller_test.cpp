/*
 * Checks how the home controller turns stored modules and privileges into tiles, and what a tap on
 * a module does. The controller works from what the boxes hold when it is built, so tests fill the
 * boxes first and then ask the container for one. A tap goes through navigation, which clears
 * earlier marks in the user's view, marks the module, its first section and that section's first
 * page, and opens the page for that combination. A locked module changes neither the marks nor the
 * current page.
 */
#include "app/controller/home_modules/home_modules_controller.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QStackedWidget>

#include "app/ui/pages/under_development/under_development.h"
#include "modules_fixture.h"
#include "reactive/navigator.h"

namespace {

class HomeModulesControllerTest : public ModulesFixture {
 protected:
  // A controller built now, from what the boxes hold now.
  static std::shared_ptr<HomeModulesController> freshController() {
    auto& container = reactive::Container::instance();
    // Removed first so that find has to build a new controller; one built earlier would still show
    // the tiles of the older box contents.
    container.remove<HomeModulesController>();
    return container.find<HomeModulesController>();
  }
  static QList<qint64> tileIds(const HomeModulesController& controller) {
    QList<qint64> out;
    for (const auto& tile : controller.tiles()) out.append(tile.module->id);
    return out;
  }
  static QList<qint64> lockedIds(const HomeModulesController& controller) {
    QList<qint64> out;
    for (const auto& tile : controller.tiles())
      if (tile.locked()) out.append(tile.module->id);
    return out;
  }
};

TEST_F(HomeModulesControllerTest, UsableModulesComeFirstAndTheLockNeverReachesTheStoredRecord) {
  for (qint64 id : {1, 12, 17}) addPrivilege(id);
  addModule(17, QStringLiteral("Operator Reports"), kUser, 1, 2);  // locked by the server
  addModule(12, QStringLiteral("Locations"));
  addModule(9, QStringLiteral("Tickets"));  // no privilege row
  addModule(1, QStringLiteral("Dashboards"));
  addModule(0, QStringLiteral("Home"));  // id 0 always counts as privileged
  addModule(18, QStringLiteral("Web only"), kUser, 0);

  const auto controller = freshController();
  EXPECT_EQ(controller->status(), HomeModulesController::Status::success);
  // Id 0 is in the list without a privilege row. Module 17 is in it too although its tile is
  // locked, so being privileged and being usable are separate questions.
  EXPECT_EQ(controller->privilegedModuleIds, (QList<qint64>{0, 1, 12, 17}));
  // Usable tiles come first by id (0, 1, 12), then locked ones by id: 9 for want of a privilege
  // row, 17 because of the server's status. Module 18 has no mobile access and gets no tile.
  EXPECT_EQ(tileIds(*controller), (QList<qint64>{0, 1, 12, 9, 17}));
  EXPECT_EQ(lockedIds(*controller), (QList<qint64>{9, 17}));

  // The cached module keeps the server's status, in memory and on disk, after another put.
  EXPECT_EQ(modules()->getData(9)->status, 0);
  modules()->putData(modules()->getData(9));
  restart();
  EXPECT_EQ(modules()->getData(9)->status, 0);
  addPrivilege(9);
  // A row is enough to unlock module 9, which would fail if the lock had been saved as its status.
  // Module 17 keeps the server's lock.
  EXPECT_EQ(lockedIds(*freshController()), QList<qint64>{17});
}

TEST_F(HomeModulesControllerTest, NoVisibleModuleMeansEmpty) {
  // The box is not empty, but its one module belongs to another user, so the status has to come
  // from the view.
  addModule(1, QStringLiteral("Other's"), kOtherUser);
  const auto controller = freshController();
  EXPECT_EQ(controller->status(), HomeModulesController::Status::empty);
  EXPECT_TRUE(controller->tiles().isEmpty());
}

// The next user starts from their own privileges: nothing of the previous session is kept.
TEST_F(HomeModulesControllerTest, ANewSignInStartsFromTheNewUsersPrivilegesOnly) {
  addPrivilege(1);
  addPrivilege(12);
  addModule(1, QStringLiteral("Dashboards"));
  // Taken from the container without removing anything first, because this same instance is the
  // one the logout has to take out.
  const auto first = reactive::Container::instance().find<HomeModulesController>();
  EXPECT_EQ(first->privilegedModuleIds, (QList<qint64>{0, 1, 12}));

  // Blocks until the logout coroutine has finished, so the checks below see its final state.
  QCoro::waitFor(first->makeLogout(false));
  EXPECT_FALSE(reactive::Container::instance().isBuilt<HomeModulesController>());
  signInAs(kOtherUser);
  addModule(12, QStringLiteral("Locations"), kOtherUser);
  const auto second = reactive::Container::instance().find<HomeModulesController>();
  // The test still holds the first controller, so its address cannot be reused and the comparison
  // is meaningful.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->privilegedModuleIds, QList<qint64>{0});
  // The previous user had a row for module 12; the new user has none, so the tile is locked.
  EXPECT_EQ(lockedIds(*second), QList<qint64>{12});
}

// The modules page's router, one row per known module, section and page, then the defaults.
class ModulesRouter : public HomeModulesControllerTest {
 protected:
  void SetUp() override {
    HomeModulesControllerTest::SetUp();
    stack_.show();
    // Registered in the container before a test builds a controller, so that navigation acts on
    // the navigator the test inspects.
    navigator_ = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack_));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the navigator leaves the container before the base
    // fixture is torn down.
    reactive::Container::instance().remove<reactive::Navigator>(true);
    HomeModulesControllerTest::TearDown();
  }
  // Leftovers would change which section is first: section 142 from an earlier row for module 1
  // would be chosen before 153.
  static void clearBoxes() {
    modules()->clearData();
    sections()->clearData();
    pages()->clearData();
    privileges()->clearData();
  }
  // Taps `moduleId` with only the given section and page stored; gives the page that opens.
  reactive::Page* open(qint64 moduleId, qint64 section, qint64 page) {
    clearBoxes();
    const auto module = addModule(moduleId, QStringLiteral("Module %1").arg(moduleId));
    // Without this row the module would be locked and the tap would open nothing.
    addPrivilege(moduleId);
    // Section or page 0 means that none is stored, which leads to the default pages.
    if (section) addSection(section, moduleId, QStringLiteral("Section %1").arg(section));
    if (page) addPage(page, section, QStringLiteral("Page %1").arg(page));
    freshController()->navigation(module);
    return navigator_->current();
  }
  // The placeholder is asked through its own method, other pages through the Qt property. A page
  // without that property gives an invalid variant, which turns into an empty string.
  static QString titleOf(reactive::Page* page) {
    if (auto* placeholder = qobject_cast<UnderDevelopment*>(page);
        placeholder && placeholder->routeName() == UnderDevelopment::kRouteName)
      return placeholder->title();
    return page->property("title").toString();
  }

  // Declared before navigator_, which was given a pointer to it. Members are destroyed in reverse
  // order, so the fixture lets go of the navigator while the stack still exists.
  QStackedWidget stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
};

TEST_F(ModulesRouter, EveryRowOpensItsPageAndRecordsTheChoice) {
  // Fields left at their defaults are not checked: a null title, typeId 0 or a null frequency
  // skips that expectation. An empty but non-null title would still be compared.
  struct Row {
    qint64 module, section, page;
    const char* route;
    QString title;
    int typeId = 0;
    const char* frequency = nullptr;
  };
  // The match needs the whole path, not just the page: page 574 opens the dashboard under 1/153
  // and under 12/140, while 99/142/542 gets the default although 1/142/542 has a page. The three
  // pages of section 142 share one route and differ in typeId.
  const Row rows[] = {
      {1, 142, 542, "OnDemandUserNotificationListPage", "Page 542", 3},
      {1, 142, 543, "OnDemandUserNotificationListPage", "Page 543", 1},
      {1, 142, 544, "OnDemandUserNotificationListPage", "Page 544", 2},
      {1, 145, 552, "UserReportNotificationView", "Dashboard / On Demand", 0, "onDemand"},
      {1, 145, 553, "UserReportNotificationView", "Dashboard / Scheduled", 0, "scheduled"},
      {1, 153, 574, "DashboardPage", {}},
      {9, 44, 144, "TicketListPage", {}},
      {12, 140, 546, "AnnualPowerUsagePage", {}},
      {12, 140, 573, "MonthlyPowerUsagePage", {}},
      {12, 140, 574, "DashboardPage", {}},
      {12, 140, 534, "BuildingMapPage", {}},
      {12, 147, 556, "UserReportNotificationView", "Location Reporting / On Demand", 0, "onDemand"},
      {12, 147, 557, "UserReportNotificationView", "Location Reporting / Scheduled", 0, "scheduled"},
      {17, 117, 445, "OperatorReportPage", {}},
      {18, 146, 554, "UserReportNotificationView", "Advanced Reporting / On Demand", 0, "onDemand"},
      {18, 146, 555, "UserReportNotificationView", "Advanced Reporting / Scheduled", 0, "scheduled"},
      {18, 141, 560, "AdvancedReportPage", {}},
      // Defaults: a section of the table with another page (or none) gives the section's title,
      // another section (or none) the module's name, another module "Module".
      {1, 153, 575, "UnderDevelopment", "Section 153"},
      {18, 146, 999, "UnderDevelopment", "Section 146"},
      {12, 140, 0, "UnderDevelopment", "Section 140"},
      {12, 999, 1000, "UnderDevelopment", "Module 12"},
      {9, 0, 0, "UnderDevelopment", "Module 9"},
      {99, 142, 542, "UnderDevelopment", "Module"},
  };
  for (const Row& row : rows) {
    // Names the row in a failure message, as the rows share the same assertions.
    const std::string where =
        std::to_string(row.module) + "/" + std::to_string(row.section) + "/" + std::to_string(row.page);
    reactive::Page* page = open(row.module, row.section, row.page);
    ASSERT_TRUE(page) << where;
    EXPECT_EQ(page->objectName(), QLatin1String(row.route)) << where;
    // All rows use one navigator, so a depth of 1 each time means a tap replaces the page instead
    // of stacking another on it.
    EXPECT_EQ(navigator_->depth(), 1) << where;
    if (!row.title.isNull()) {
      EXPECT_EQ(titleOf(page), row.title) << where;
    }
    if (row.typeId) {
      EXPECT_EQ(page->property("typeId").toInt(), row.typeId) << where;
    }
    if (row.frequency) {
      EXPECT_EQ(page->property("frequencySpecialType").toString(),
                QStringLiteral("FrequencySpecialType.") + QLatin1String(row.frequency))
          << where;
      EXPECT_EQ(page->property("mode").toInt(), 2) << where;
      EXPECT_EQ(page->property("moduleId").toLongLong(), row.module) << where;
    }
    // The choice is recorded for default pages too: 99/142/542 opens the placeholder, yet all
    // three ids are marked.
    EXPECT_EQ(modules()->getSelectedModule(), row.module) << where;
    EXPECT_EQ(sections()->getSelectedModule(), row.section) << where;
    EXPECT_EQ(pages()->getSelectedModule(), row.section ? row.page : 0) << where;
  }
}

TEST_F(ModulesRouter, TheFirstSectionAndPageByIdAreChosenAndEarlierChoicesCleared) {
  const auto dashboards = addModule(1, QStringLiteral("Dashboards"));
  const auto tickets = addModule(9, QStringLiteral("Tickets"));
  addPrivilege(1);
  addPrivilege(9);
  addSection(153, 1, QStringLiteral("Dashboards"));
  addSection(142, 1, QStringLiteral("On Demand"));
  addSection(44, 9, QStringLiteral("Tickets"));
  addPage(574, 153, QStringLiteral("Dashboard"));
  addPage(544, 142, QStringLiteral("Frame"));
  addPage(543, 142, QStringLiteral("Dashboard list"));
  addPage(144, 44, QStringLiteral("List"));
  // Id 10 is lower than 142, so this section would be chosen if other users' records counted. It
  // starts out selected to show that clearing passes it by.
  const auto othersSection = addSection(10, 1, QStringLiteral("Other's"), kOtherUser);
  othersSection->isSelected = true;

  // This tap marks module 9, section 44 and page 144. The next one runs on a new controller, so
  // clearing those marks cannot depend on what a controller remembers.
  freshController()->navigation(tickets);
  freshController()->navigation(dashboards);
  EXPECT_EQ(navigator_->current()->objectName(), QStringLiteral("OnDemandUserNotificationListPage"));
  EXPECT_EQ(navigator_->current()->property("title").toString(), QStringLiteral("Dashboard list"));
  // The records are checked directly because getSelectedModule gives the highest selected id: a
  // mark left on section 44 would be hidden by 142.
  EXPECT_FALSE(tickets->isSelected);
  EXPECT_FALSE(sections()->getData(44)->isSelected);
  EXPECT_FALSE(pages()->getData(144)->isSelected);
  EXPECT_EQ(sections()->getSelectedModule(), 142);
  EXPECT_EQ(pages()->getSelectedModule(), 543);
  EXPECT_TRUE(othersSection->isSelected);  // not the signed-in user's
}

TEST_F(ModulesRouter, ALockedModuleIsNotOpened) {
  auto* before = new reactive::Page;
  // A known page is in place first, so that an unchanged current page proves nothing was opened.
  navigator_->push(before);
  // No privilege row is added, and that is what locks module 9. Its section is stored so that
  // there would be something to mark if the lock were ignored.
  const auto locked = addModule(9, QStringLiteral("Tickets"));
  addSection(44, 9, QStringLiteral("Tickets"));
  freshController()->navigation(locked);
  EXPECT_EQ(navigator_->current(), before);
  EXPECT_FALSE(modules()->isModuleSelected());
  EXPECT_FALSE(sections()->isModuleSelected());
}

}  // namespace
