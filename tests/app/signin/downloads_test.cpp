/*
 * Signs in through the login controller against the test server and checks what the downloads
 * after it leave behind: the privilege lists of the controller, the records shown by the boxes and
 * the requests the server saw. A test changes single answers before it calls signIn, since the
 * whole chain of downloads runs from that call. The user record found by email decides whose
 * privileges count, and those decide which modules, pages and sections are kept. Controller, boxes
 * and server are shared objects, so some tests clear or remove one first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "app/controller/login/login_controller.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/app/app.h"
#include "platform/fake_push_client.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include <nlohmann/json.hpp>

#include "signin_fixture.h"
#include "wait_until.h"

namespace {

using Json = nlohmann::ordered_json;

// The ids a box shows the signed-in user, ascending.
template <class Box, class Id>
QList<qint64> idsOf(Id id) {
  // `id` is a pointer to member, and std::invoke takes data members and member functions alike, so
  // one helper serves all four boxes. Sorting hides the order of storage, but a record held twice
  // would still show as a repeated id.
  QList<qint64> ids;
  for (const auto& record : reactive::Container::instance().find<Box>()->getList())
    ids.append(std::invoke(id, *record));
  std::sort(ids.begin(), ids.end());
  return ids;
}
QList<qint64> moduleIds() { return idsOf<HomeModulesListModelBox>(&HomeModulesListModel::id); }
QList<qint64> privilegeIds() { return idsOf<UserModulePrivilegeModelBox>(&UserModulePrivilegeModel::moduleId); }
QList<qint64> groupIds() { return idsOf<ReservationViewTabGroupModelBox>(&ReservationViewTabGroupModel::groupId); }
QList<qint64> containerIds() {
  return idsOf<ReservationViewTabContainerModelBox>(&ReservationViewTabContainerModel::containerId);
}

// Modules must differ within one answer, because the row key is derived from them: module 3 gives
// 7003. The pages are dumped to text first, so `app_privileges` is a string holding a JSON array
// and not an array itself.
Json privilege(int userId, int module, Json pages) {
  return {{"user_module_privilege", 7000 + module},
          {"user_id", userId},
          {"module_id", module},
          {"tab_privileges", "[]"},
          {"app_privileges", pages.dump()}};
}
// A page hangs on its section through `container`, which has to equal the id of a container row.
// The fixed user 101 is the one the tests sign in.
Json group(int id, int container, int order, int show) {
  return {{"show", show},
          {"order", order},
          {"title", "Page"},
          {"html_id", "tab"},
          {"group_id", id},
          {"module_id", 1},
          {"html_class", "tab"},
          {"web_access", 1},
          {"container_id", container},
          {"mobile_access", 1},
          {"tablet_access", 1},
          {"software_comp_type", 0},
          {"is_selected", false},
          {"is_favourite", false},
          {"user_id", 101},
          {"count", 0}};
}
Json container(int id, int order, int show) {
  return {{"show", show},         {"order", order},        {"title", "Section"}, {"module_id", 1},
          {"web_access", 1},      {"container_id", id},    {"mobile_access", 1}, {"tablet_access", 1},
          {"is_selected", false}, {"is_favourite", false}, {"user_id", 101}};
}

class SignInDownloads : public SigninTest {
 protected:
  // googletest calls just this override, so the base set-up runs only because it is called here.
  void SetUp() override {
    SigninTest::SetUp();
    chooseStandin();
  }
  // Covers a single GET of the path, so it has to be in place before the sign-in that asks for it.
  static void answer(const std::string& path, const Json& body) {
    server().setFault("GET", path, {.status = 200, .body = body.dump(), .times = 1});
  }
};

TEST_F(SignInDownloads, TheDemoUsersRecordsAreStoredAndNothingOfThePreviousSignInIsInherited) {
  // 777 and 888 are left over from an earlier user. Their absence afterwards shows that the lists
  // are started afresh and not appended to.
  loginController()->privilegedModuleIds = {0, 777};
  loginController()->privilegedGroupIds = {0, 888};
  signIn(" Demo@Example.COM ", "Demo#Pass123");
  ASSERT_TRUE(prefs()->getBool("login"));

  const auto controller = loginController();
  // The controller keeps 0 in front and then the order of arrival, 12 before 9, while the box ids
  // below are sorted by the helper.
  EXPECT_EQ(controller->privilegedModuleIds, (QList<qint64>{0, 1, 12, 9, 17, 18, 30, 40}));
  EXPECT_FALSE(controller->privilegedGroupIds.contains(888));
  // Taking away the leading 0 and the hidden 901 leaves the 16 pages expected in the box.
  EXPECT_EQ(controller->privilegedGroupIds.size(), 18);
  EXPECT_EQ(privilegeIds(), (QList<qint64>{1, 9, 12, 17, 18, 30, 40}));
  // 21 has no privilege; 40 is stored but is for the web only.
  EXPECT_EQ(moduleIds(), (QList<qint64>{1, 9, 12, 17, 18, 30}));
  EXPECT_EQ(groupIds().size(), 16) << "the hidden page 901 is left out";
  EXPECT_FALSE(groupIds().contains(901));
  EXPECT_EQ(containerIds(), (QList<qint64>{44, 117, 140, 141, 142, 145, 146, 147, 153}))
      << "the hidden 200 is left out";
  EXPECT_EQ(reactive::Container::instance().find<AppRemoteMessageModelBox>()->getList().size(), 4)
      << "the alerts reach the inbox";
  EXPECT_TRUE(server().requestsTo("/update-fcm-token").empty()) << "the desktop sends no push token";
}

TEST_F(SignInDownloads, TheOnDemandHeadersOfTypesOneAndTwoAreDownloadedNotThree) {
  const auto headers = reactive::Container::instance().find<OnDemandUserNotificationListModelBox>();
  // Emptied first, so that the counts below can come from this sign-in alone.
  headers->clearData();
  signIn("demo@example.com", "Demo#Pass123");
  std::vector<std::string> queries;
  for (const auto& request : server().requestsTo("/on-demand-user-notification")) queries.push_back(request.query);
  // Comparing the whole list also fixes the order: both requests for type 1 precede those for type
  // 2, and a request for type 3 would fail the test.
  EXPECT_EQ(queries, (std::vector<std::string>{"type_id=1&sync_notification_id=0", "type_id=1&per_page=1000",
                                               "type_id=2&sync_notification_id=0", "type_id=2&per_page=1000"}));
  EXPECT_EQ(headers->getCounts(1), 2);
  EXPECT_EQ(headers->getCounts(2), 1);
  EXPECT_EQ(headers->getCounts(3), 0);
}

TEST_F(SignInDownloads, PrivilegesOfTheFirstMatchingUserAndEachStepEndsOnlyItself) {
  // The second and third rows both match when case is ignored. The second wins, so user 101 counts
  // and 102 does not.
  answer("/user-login", Json::array({{{"user_login_id", 1}, {"email", "someone@example.com"}, {"user_id", 555}},
                                     {{"user_login_id", 2}, {"email", "DEMO@example.com"}, {"user_id", 101}},
                                     {{"user_login_id", 3}, {"email", "demo@example.com"}, {"user_id", 102}}}));
  answer("/user-module-privilege",
         Json::array({privilege(101, 1, {"12", "14", "16"}), privilege(102, 2, {"99"}),
                      privilege(101, 3, Json::array()), privilege(101, 4, {"20", "x"}), privilege(101, 5, {"30"})}));
  server().setFault("GET", "/home-modules", {.status = 500, .times = 1});
  // Out of order; 16 is hidden, 99 is another user's.
  answer("/reservation-view-tab-group",
         Json::array({group(14, 7, 2, 1), group(12, 5, 1, 1), group(16, 8, 3, 0), group(99, 9, 4, 1)}));
  answer("/reservation-view-tab-container",
         Json::array({container(8, 1, 1), container(7, 2, 1), container(5, 3, 1), container(9, 4, 1)}));
  signIn("demo@example.com", "Demo#Pass123");

  const auto controller = loginController();
  // Row 4's bad element ends the step there: its first id counts, row 5 is never read.
  EXPECT_EQ(controller->privilegedModuleIds, (QList<qint64>{0, 1, 3, 4}));
  // Row 1 gives 12, 14 and 16, row 4 gives 20 before its bad element. Page 16 is listed although
  // it is hidden, because privileges are gathered without looking at `show`.
  EXPECT_EQ(controller->privilegedGroupIds, (QList<qint64>{0, 12, 14, 16, 20}));
  // Module 4 is in the controller's list but not in the box: the step ended before that row was
  // stored.
  EXPECT_EQ(privilegeIds(), (QList<qint64>{1, 3}));
  EXPECT_TRUE(moduleIds().isEmpty()) << "the modules failed";
  // The view tabs were still downloaded, the groups in their order.
  EXPECT_EQ(controller->privilegedContainerIds, (QList<qint64>{0, 5, 7}));
  EXPECT_EQ(groupIds(), (QList<qint64>{12, 14}));
  EXPECT_EQ(containerIds(), (QList<qint64>{5, 7})) << "8 only had a hidden page";
}

TEST_F(SignInDownloads, NoMatchingUserDownloadsNothingElse) {
  // The user id is the right one but the email is not, which shows that the match goes by email.
  // The sign-in itself still succeeds.
  answer("/user-login", Json::array({{{"user_login_id", 1}, {"email", "someone@example.com"}, {"user_id", 101}}}));
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_TRUE(prefs()->getBool("login"));
  EXPECT_TRUE(server().requestsTo("/user-module-privilege").empty());
  EXPECT_TRUE(server().requestsTo("/home-modules").empty());
  EXPECT_TRUE(privilegeIds().isEmpty());
}

TEST_F(SignInDownloads, AnUnauthorizedDownloadEndsTheSessionAndTheChainEndsAtTheSignInPage) {
  // The app is built before the sign-in, so that there is a navigator to lead back to the sign-in
  // page when the session ends.
  auto app = std::make_unique<App>();
  ASSERT_EQ(app->navigator().current()->objectName(), "LoginPage");
  server().setFault("GET", "/home-modules", {.unauthorized = true, .times = 1});
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_FALSE(prefs()->getBool("login"));
  EXPECT_FALSE(secure()->read(QLatin1String(MySecureStorage::kAccessToken)).has_value());
  EXPECT_FALSE(server().requestsTo("/reservation-view-tab-group").empty()) << "the chain went on";
  EXPECT_EQ(app->navigator().current()->objectName(), "LoginPage");
  EXPECT_EQ(app->navigator().depth(), 1);
}

TEST_F(SignInDownloads, OnPhonesThePushTokenIsSentAndKept) {
  platform::PlatformOverride phone(true);
  const auto client = std::make_shared<platform::FakePushClient>();
  client->currentToken = QStringLiteral("device-token-1");
  reactive::Container::instance().put<platform::PushClient>(client);
  // Dropped after the fake client is in the container, so the sign-in gets a controller built for
  // a phone with that client.
  reactive::Container::instance().remove<LoginController>();

  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_EQ(client->permissionRequests, 1);
  EXPECT_EQ(prefs()->getString("fcm_token"), "device-token-1");
  // The token may be sent after signIn has returned, hence the wait. It is asserted because
  // `front()` below needs at least one request.
  ASSERT_TRUE(waitUntil([] { return !server().requestsTo("/update-fcm-token").empty(); }));
  const auto sent = server().requestsTo("/update-fcm-token");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent.front().body.find("device-token-1"), std::string::npos);
  // The container outlives the test, so the fake client is taken out again for the tests that
  // follow.
  reactive::Container::instance().remove<platform::PushClient>();
}

}  // namespace
