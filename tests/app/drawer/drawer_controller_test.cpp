#include <QCoreApplication>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <gtest/gtest.h>
#include <http/transport_error.h>

#include <nlohmann/json.hpp>

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/repository/tab/tab_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/pages/under_development/under_development.h"
#include "drawer_fixture.h"
#include "platform/fake_url_launcher.h"
#include "reactive/navigator.h"
#include "registered.h"

namespace {

using Json = nlohmann::ordered_json;

// The page on show: its class, or for a placeholder the name of the page it stands for.

QStringList titles(const QList<MyDrawerController::Group>& groups) {
  QStringList out;
  for (const auto& group : groups) out << group->title;
  return out;
}

class DrawerControllerTest : public DrawerFixture {};

// One navigation per row checks the page and the marks at once. The requests are compared together
// after the loop, because they may arrive later and in another order.
TEST_F(DrawerControllerTest, DrawerRouterOpensThePageOfEachGroupAndMarksTheSelection) {
  struct Row {
    qint64 groupId;
    QString route;
    // Null where the route names no controller. The comparison below turns null into an empty
    // string on both sides, so texts are compared and not pointers.
    const char* deleted;
    QString title;  // the placeholder's title property where the page takes one
    // 0 means that the page takes no type, and the two property checks are skipped for that row.
    int typeId;
  };
  // Groups 542, 543 and 544 share one page class and differ only in the type passed to it: 3, 1
  // and 2.
  const std::vector<Row> rows = {
      {144, "TicketListPage", nullptr, {}, 0},
      {445, "OperatorReportPage", "OperatorReportController", {}, 0},
      {534, "BuildingMapPage", "BuildingMapController", {}, 0},
      {542, "OnDemandUserNotificationListPage", "OnDemandUserNotificationListController", "Slide", 3},
      {543, "OnDemandUserNotificationListPage", "OnDemandUserNotificationListController", "Dashboard", 1},
      {544, "OnDemandUserNotificationListPage", "OnDemandUserNotificationListController", "Frame", 2},
      {546, "AnnualPowerUsagePage", "AnnualPowerUsageController", {}, 0},
      {560, "AdvancedReportPage", "AdvancedReportingController", {}, 0},
      {573, "MonthlyPowerUsagePage", "MonthlyPowerUsageController", {}, 0},
      {574, "DashboardPage", "DashboardController", {}, 0},
      // Known to the modules page only, or to nobody: the under-development page.
      {552, "UnderDevelopment", nullptr, {}, 0},
      {999, "UnderDevelopment", nullptr, {}, 0},
  };
  addModule(1, QStringLiteral("Dashboards"));
  // Module 12 and its section 140 are never opened. They are there so that a mark could land in
  // the wrong place and be noticed.
  addModule(12, QStringLiteral("Locations"));
  addPrivilege(1);
  addPrivilege(12);
  addSection(142, 1, QStringLiteral("On Demand"));
  addSection(140, 12, QStringLiteral("Energy"));
  // Even 552 and 999 get a row here, so they can be marked as selected although they lead to the
  // under-development page.
  for (const Row& row : rows) addPage(row.groupId, 142, 1, QStringLiteral("Page %1").arg(row.groupId));

  for (const Row& row : rows) {
    SCOPED_TRACE(row.groupId);
    const auto controller = drawer();
    const QString title = QStringLiteral("On Demand / Page %1").arg(row.groupId);
    controller->navigation(1, 142, row.groupId, title);

    reactive::Page* shown = navigator().current();
    ASSERT_NE(shown, nullptr);
    // Twelve navigations in a row still leave a depth of 1, so each one replaces the page on show
    // and does not stack on it.
    EXPECT_EQ(navigator().depth(), 1);
    EXPECT_EQ(routeOf(shown), row.route);
    const char* deleted = MyDrawerController::routeFor(row.groupId, title).deletedController;
    EXPECT_EQ(QString::fromLatin1(deleted ? deleted : ""), QString::fromLatin1(row.deleted ? row.deleted : ""));
    if (row.route == "UnderDevelopment") {
      EXPECT_EQ(static_cast<UnderDevelopment*>(shown)->title(), title);
    }
    if (row.typeId) {
      EXPECT_EQ(shown->property("typeId").toInt(), row.typeId);
      EXPECT_EQ(shown->property("title").toString(), row.title);
    }
    // Exactly this module, section and page are selected in the boxes.
    EXPECT_EQ(wrapper<HomeModulesListModelBox>()->getSelectedModule(), 1);
    EXPECT_EQ(wrapper<ReservationViewTabContainerModelBox>()->getSelectedModule(), 142);
    EXPECT_EQ(wrapper<ReservationViewTabGroupModelBox>()->getSelectedModule(), row.groupId);
    // Adding up the flags catches a mark left over from the previous row, which would make the sum
    // 2.
    int selected = 0;
    for (const auto& group : wrapper<ReservationViewTabGroupModelBox>()->getIterable()) selected += group->isSelected;
    EXPECT_EQ(selected, 1);
  }

  // Every selection reached the server (in any order, they are not awaited): "is_selected"
  // true, favourite order 0.
  std::vector<Json> expected;
  for (const Row& row : rows)
    expected.push_back({{"group_id", row.groupId}, {"is_selected", true}, {"favourite_order", 0}});
  // Waits until all twelve selection requests are logged. Filtering by "is_selected" keeps out
  // favourite updates, which use the same path.
  auto bodies = postedBodies("/reservation-view-tab-group", "is_selected", rows.size());
  // Group ids are unique in the table, so sorting both lists by them gives one fixed order. A body
  // without the id would sort as 0 and then fail the comparison.
  const auto byGroup = [](const Json& a, const Json& b) { return a.value("group_id", 0) < b.value("group_id", 0); };
  std::sort(bodies.begin(), bodies.end(), byGroup);
  std::sort(expected.begin(), expected.end(), byGroup);
  // ordered_json compares objects in key order, so the keys must also be sent in the order
  // group_id, is_selected, favourite_order.
  EXPECT_EQ(bodies, expected);
}

TEST_F(DrawerControllerTest, TheOperatorAndLeakagePagesStartWithAFreshControllerEachTime) {
  addModule(17, QStringLiteral("Operator Reports"));
  addPrivilege(17);
  addSection(117, 17, QStringLiteral("Operator"));
  addPage(445, 117, 17, QStringLiteral("Operator Report"));
  addPage(560, 117, 17, QStringLiteral("Water Leakage"));
  auto& container = reactive::Container::instance();
  // The second parameter is a null pointer whose value is never used; it only tells the lambda
  // which controller type to look up.
  const auto reopen = [&](qint64 group, auto* controllerType) {
    using C = std::remove_pointer_t<decltype(controllerType)>;
    drawer()->navigation(17, 117, group, QStringLiteral("Operator / Page"));
    // A weak pointer watches the first controller without prolonging its life, which the check for
    // expiry needs.
    std::weak_ptr<C> first = container.find<C>();
    // The name serves as a tag. Comparing addresses would prove little, since a new controller may
    // be allocated where the old one was.
    first.lock()->setObjectName(QStringLiteral("first"));
    drawer()->navigation(17, 117, group, QStringLiteral("Operator / Page"));
    // The old controller must be closed by the second navigation already, while the object itself
    // still exists; it is dereferenced here before the deferred deletions run.
    EXPECT_TRUE(first.lock()->isClosed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the first page goes
    EXPECT_TRUE(first.expired());
    EXPECT_NE(container.find<C>()->objectName(), QStringLiteral("first"));
  };
  reopen(445, static_cast<OperatorReportController*>(nullptr));
  reopen(560, static_cast<AdvancedReportingController*>(nullptr));
}

TEST_F(DrawerControllerTest, OnDemandListsAreBuiltAnewAndUnknownIdsSelectNothing) {
  addModule(1, QStringLiteral("Dashboards"));
  addPrivilege(1);
  addSection(142, 1, QStringLiteral("On Demand"));
  addPage(542, 142, 1, QStringLiteral("Slide"));

  drawer()->navigation(1, 142, 542, QStringLiteral("On Demand / Slide"));
  // The pointer becomes null by itself if the page is deleted, so the comparison below cannot use
  // a stale address.
  QPointer<reactive::Page> first = navigator().current();
  // Copied out now because the first page may be gone after the second navigation.
  const QVariant firstKey = first->property("key");
  drawer()->navigation(1, 142, 542, QStringLiteral("On Demand / Slide"));
  ASSERT_NE(navigator().current(), first.data());
  EXPECT_NE(navigator().current()->property("key"), firstKey);

  // Ids the drawer does not hold mark nothing at their level; the page still follows the group.
  drawer()->navigation(77, 88, 574, QStringLiteral("x"));
  // Group 574 has no row in the boxes either, so the route depends on the id alone. The zeros
  // below also show that the marks from the navigation to 1, 142 and 542 were cleared.
  EXPECT_EQ(routeOf(navigator().current()), "DashboardPage");
  EXPECT_EQ(wrapper<HomeModulesListModelBox>()->getSelectedModule(), 0);
  EXPECT_EQ(wrapper<ReservationViewTabContainerModelBox>()->getSelectedModule(), 0);
  EXPECT_EQ(wrapper<ReservationViewTabGroupModelBox>()->getSelectedModule(), 0);
}

TEST_F(DrawerControllerTest, FavouriteOpensThroughItsSectionOrNotAtAll) {
  addModule(1, QStringLiteral("Dashboards"));
  addPrivilege(1);
  addSection(153, 1, QStringLiteral("Overview"));
  addPage(600, 153, 1, QStringLiteral("Energy"), true);
  // Section 999 is never added. By title "Orphan" sorts after "Energy", which puts it at index 1
  // of the group list.
  addPage(601, 999, 1, QStringLiteral("Orphan"), true);
  // A marker page: if a call opens nothing, "start" is still the title on top.
  navigator().push(new UnderDevelopment(QStringLiteral("start")));
  const auto controller = drawer();

  controller->navigationSelected(controller->groupList.at(1));  // "Orphan": its section is unknown
  EXPECT_EQ(static_cast<UnderDevelopment*>(navigator().current())->title(), "start");

  controller->navigationSelected(controller->groupList.at(0));
  // Group 600 has no page of its own and lands on the placeholder, whose title shows how the text
  // is put together: section title, " / ", page title.
  EXPECT_EQ(static_cast<UnderDevelopment*>(navigator().current())->title(), "Overview / Energy");
}

// The cached notifications of the group's type are counted first, and the server's count is used
// only when there are none. A group without such a type gets no suffix.
TEST_F(DrawerControllerTest, GroupTitleCarriesTheOnDemandCount) {
  struct Case {
    qint64 groupId;
    QList<int> cachedTypes;  // one cached notification per entry
    qint64 serverCount;
    QString expected;
  };
  // In the first case group 543 stands for type 1: four of the five cached entries match, giving
  // 4, and the server's 9 is ignored. With types 3 and 2 cached nothing matches, so the server's 7
  // is shown.
  const std::vector<Case> cases = {
      {543, {1, 1, 1, 1, 2}, 9, "Dashboard ( 4 )"}, {543, {}, 7, "Dashboard ( 7 )"},  {543, {}, 0, "Dashboard ( 0 )"},
      {543, {3, 2}, 7, "Dashboard ( 7 )"},  // other types do not count
      {542, {3, 3}, 0, "Dashboard ( 2 )"},          {544, {2}, 5, "Dashboard ( 1 )"}, {574, {1, 1}, 8, "Dashboard"},
  };
  qint64 nextId = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString() + " for " + std::to_string(c.groupId));
    // The box lives as long as the test, so entries of the previous case would otherwise be
    // counted again.
    wrapper<OnDemandUserNotificationListModelBox>()->clearData();
    for (int type : c.cachedTypes) addOnDemand(nextId++, type);
    // Another user's cache is not this user's.
    addOnDemand(nextId++, 1, kUser + 1);
    ReservationViewTabGroupModel group;
    group.groupId = c.groupId;
    group.title = QStringLiteral("Dashboard");
    group.count = c.serverCount;
    // Were the other user's entry counted, the case with nothing cached and a server count of 7
    // would read "( 1 )".
    EXPECT_EQ(drawer()->getGroupTitle(group), c.expected);
  }
}

TEST_F(DrawerControllerTest, LoadsOnlyUnlockedPrivilegedModulesAndSortsPagesByCodeUnits) {
  addModule(1, QStringLiteral("Dashboards"));               // privileged, open
  addModule(9, QStringLiteral("Tickets"));                  // no privilege row
  addModule(30, QStringLiteral("Building Automation"), 1);  // privileged but locked
  addModule(12, QStringLiteral("Locations"));               // privileged, open
  addModule(17, QStringLiteral("Other user's"), 0, kUser + 1);
  for (qint64 id : {1, 30, 12}) addPrivilege(id);
  // The other user holds both module 17 and a privilege for it, so the pair would match if the
  // owner were not compared.
  addPrivilege(17, kUser + 1);
  addSection(142, 1, QStringLiteral("On Demand"));
  addPage(10, 142, 1, QStringLiteral("alpha"));
  addPage(11, 142, 1, QStringLiteral("Beta"));
  addPage(12, 142, 1, QStringLiteral("Zeta"));
  addPage(13, 142, 1, QStringLiteral("Ärger"));

  const auto controller = drawer();
  QList<qint64> ids;
  for (const auto& module : controller->homeModulesList.items()) ids << module->id;
  // Of five modules two remain: 9 lacks a privilege, 30 is locked and 17 belongs to someone else.
  EXPECT_EQ(ids, (QList<qint64>{1, 12}));
  // Code units put capitals before small letters and "Ä" after both: B is 0x42, Z 0x5A, a 0x61 and
  // Ä 0xC4. A sort by language rules would place "alpha" and "Ärger" elsewhere.
  EXPECT_EQ(titles(controller->groupList.items()), (QStringList{"Beta", "Zeta", "alpha", "Ärger"}));
  // The drawer's lists hold the boxes' own records.
  EXPECT_EQ(controller->containerList.at(0), wrapper<ReservationViewTabContainerModelBox>()->getIterable().at(0));
  // Everything starts collapsed, and expanding is not stored.
  EXPECT_TRUE(controller->homeModulesList.at(0)->isHide);
  controller->makeModuleHide(0);
  controller->makeContainerHide(0);
  EXPECT_FALSE(controller->homeModulesList.at(0)->isHide);
  EXPECT_FALSE(controller->containerList.at(0)->isHide);
}

TEST_F(DrawerControllerTest, EmptyBoxesGiveAnEmptyTree) {
  const auto controller = drawer();
  EXPECT_TRUE(controller->homeModulesList.isEmpty());
  EXPECT_TRUE(controller->containerList.isEmpty());
  EXPECT_TRUE(controller->groupList.isEmpty());
  EXPECT_EQ(controller->favouriteCount(), 0);
}

TEST_F(DrawerControllerTest, FavouriteOrderReachesTheServerOverHttps) {
  addSection(142, 1, QStringLiteral("On Demand"));
  addPage(501, 142, 1, QStringLiteral("A"), true);
  addPage(502, 142, 1, QStringLiteral("B"), true);
  addPage(503, 142, 1, QStringLiteral("C"), true);
  addPage(504, 142, 1, QStringLiteral("D"));
  const auto controller = drawer();
  ASSERT_EQ(controller->favouriteCount(), 3);

  // The second argument is the number of favourites before the change, and the order sent is one
  // more: 3 gives 4 here, and 4 gives 5 in the removal below.
  controller->makeFavourite(3, controller->favouriteCount());  // "D" becomes the fourth
  EXPECT_TRUE(controller->groupList.at(3)->isFavourite);
  // Waiting here fixes the order of the two requests. They are not awaited by the controller, and
  // the bodies are compared by position further down.
  postedBodies("/reservation-view-tab-group", "is_favourite", 1);
  controller->makeFavourite(0, controller->favouriteCount());  // "A" stops being one of four

  const auto bodies = postedBodies("/reservation-view-tab-group", "is_favourite", 2);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], (Json{{"group_id", 504}, {"is_favourite", true}, {"favourite_order", 4}}));
  EXPECT_EQ(bodies[1], (Json{{"group_id", 501}, {"is_favourite", false}, {"favourite_order", 5}}));
  EXPECT_EQ(controller->favouriteCount(), 3);

  // They went out with the session's bearer token, and the stand-in accepts them.
  const std::string bearer = server().requestsTo("/reservation-view-tab-group").front().header("Authorization");
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  EXPECT_EQ(bearer.rfind("Bearer standin-token-", 0), 0u) << bearer;
  const auto answer =
      QCoro::waitFor(controller->tabRepository->updateReservationViewTab(TabUpdateType::favorite, 504, true, 4));
  EXPECT_TRUE(answer.status);
  EXPECT_FALSE(answer.message.isEmpty());
}

TEST_F(DrawerControllerTest, UpdateFailuresReachTheCallerAndLeaveTheLocalMarks) {
  addSection(142, 1, QStringLiteral("On Demand"));
  addPage(501, 142, 1, QStringLiteral("A"));
  // Without a stored token the requests carry no valid session, and the server answers 401.
  secure()->remove(QLatin1String(MySecureStorage::kAccessToken));
  const auto controller = drawer();

  // Unchanged transport error, no user message, and no sign-out for this call.
  const auto call = [&]() -> QCoro::Task<int> {
    try {
      co_await controller->tabRepository->updateReservationViewTab(TabUpdateType::selected, 501, true, 0);
    } catch (const http::TransportError& error) {
      co_return error.response() ? error.response()->statusCode : -1;
    }
    co_return 0;
  };
  EXPECT_EQ(QCoro::waitFor(call()), 401);
  // The login flag is still set, so this 401 did not sign the user out.
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));

  controller->makeFavourite(0, 0);
  postedBodies("/reservation-view-tab-group", "is_favourite", 1);
  // The mark is looked up both in the controller's list and in the box, since the two must agree
  // after the refused update.
  EXPECT_TRUE(controller->groupList.at(0)->isFavourite);
  EXPECT_TRUE(wrapper<ReservationViewTabGroupModelBox>()->getData(idKey(501))->isFavourite);
}

// Values of the wrong type are not converted: "yes" does not count as true, nor 5 as a message.
// They fall back just like missing and null ones, and so does a root that is not an object.
TEST(ReservationViewTabGroupResponseModel, MissingOrNullKeysTakeTheDefaults) {
  struct Case {
    const char* json;
    bool status;
    QString message;
  };
  for (const Case& c : std::vector<Case>{{R"({"status": true, "message": "Saved"})", true, "Saved"},
                                         {R"({})", false, "Internal Error!"},
                                         {R"({"status": null, "message": null})", false, "Internal Error!"},
                                         {R"({"status": "yes", "message": 5})", false, "Internal Error!"},
                                         {R"([1, 2])", false, "Internal Error!"}}) {
    SCOPED_TRACE(c.json);
    const auto model = ReservationViewTabGroupResponseModel::fromJson(Json::parse(c.json));
    EXPECT_EQ(model.status, c.status);
    EXPECT_EQ(model.message, c.message);
  }
}

TEST_F(DrawerControllerTest, RemovedFavouriteStaysRemovedAfterARestart) {
  addSection(142, 1, QStringLiteral("On Demand"));
  addPage(501, 142, 1, QStringLiteral("A"), true);
  addPage(502, 142, 1, QStringLiteral("B"), true);
  drawer()->makeFavourite(0, 2);
  postedBodies("/reservation-view-tab-group", "is_favourite", 1);

  restartApp();
  // Fetched after the restart, so the answer does not come from a record held since before it.
  const auto stored = wrapper<ReservationViewTabGroupModelBox>()->getData(idKey(501));
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->isFavourite);
  EXPECT_TRUE(wrapper<ReservationViewTabGroupModelBox>()->getData(idKey(502))->isFavourite);
  // A newly fetched controller counts only "B", so the removal also holds for the drawer's own
  // list.
  EXPECT_EQ(drawer()->favouriteCount(), 1);
}

TEST_F(DrawerControllerTest, ClientSiteOpensOnlyWebAddresses) {
  struct Case {
    QString site;
    bool launchable;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://www.example.com", true, true},
      {"http://example.org/about", true, true},
      {"HTTPS://EXAMPLE.COM", true, true},
      {"https://www.example.com", false, false},  // the launcher cannot open it
      {"file:///etc/passwd", true, false},
      {"mailto:office@example.com", true, false},
      {"javascript:alert(1)", true, false},
      {"ftp://example.com/x", true, false},
      {"https://", true, false},
      {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site.toStdString());
    prefs()->preferences->setString(QStringLiteral("client_site"), c.site);
    platform::FakeUrlLauncher launcher;
    launcher.launchable = c.launchable;
    EXPECT_EQ(drawer()->openClientSite(launcher), c.opens);
    // A refused address must not reach the launcher at all, so the return value alone is not
    // enough.
    EXPECT_EQ(launcher.launched.size(), c.opens ? 1 : 0);
  }
}

// The expected values are the ones the fixture's SetUp stores. The login id 1001 has its own key
// beside the user id, and the image is empty because none is stored.
TEST_F(DrawerControllerTest, UserControllerReadsTheStoredProfile) {
  const auto user = reactive::Container::instance().find<UserController>();
  EXPECT_EQ(user->name(), "Dana Demo");
  EXPECT_EQ(user->title(), "Facility Manager");
  EXPECT_EQ(user->companyDetail(), "Demo Property Group");
  EXPECT_EQ(user->profileImage(), "");
  EXPECT_EQ(user->userLoginId(), 1001);
  EXPECT_FALSE(user->isLoading());
}

}  // namespace
