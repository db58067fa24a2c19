#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/core/network/api_client.h"
#include "app/data/provider/home_modules/home_module_service.h"
#include "app/data/provider/local/view_tab_service.h"
#include "app/data/provider/user_login/user_login_service.h"
#include "app/data/provider/user_module_privilege/user_module_privilege_service.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/local/view_tab_repository.h"
#include "app/data/repository/user_login/user_login_repository.h"
#include "app/data/repository/user_module_privilege/user_module_privilege_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"

namespace integration {
namespace {

// One repository for each service, all over the binding's API client and the same preferences, so
// that a single sign-in serves them all.
class ModulesRepositories : public IntegrationTest {
 protected:
  // The base comes first: the client is taken from the `binding` and the preferences that it
  // provides.
  void SetUp() override {
    IntegrationTest::SetUp();
    const auto client = binding.apiClient();
    userLogins = std::make_shared<UserLoginRepository>(std::make_shared<UserLoginService>(client, prefs()));
    privileges =
        std::make_shared<UserModulePrivilegeRepository>(std::make_shared<UserModulePrivilegeService>(client, prefs()));
    modules = std::make_shared<HomeModulesRepository>(std::make_shared<HomeModuleService>(client, prefs()));
    viewTabs = std::make_shared<ViewTabRepository>(std::make_shared<ViewTabService>(client, prefs()));
  }

  // Signs in at the stand-in as a demo account and keeps the session as the sign-in does.
  void signInAs(const char* email, const char* password) {
    const http::Json body{{"username", email}, {"password", password}, {"app_type", 1}, {"app_name", "veltrane"}};
    const auto client = binding.apiClient();
    // Called before the post, which names only a path and relies on the client for the rest of the
    // address.
    client->updateBaseUrl();
    const auto answer = run(client->post(QStringLiteral("/login"), body));
    // A fatal assertion ends only this helper, not the calling test; `token` then stays empty.
    ASSERT_TRUE(answer.value) << answer.message.value_or(QString()).toStdString();
    const http::Json& data = answer.value->data;
    ASSERT_TRUE(data.contains("access_token")) << data.dump();
    // Kept in the fixture too, so that the header of later requests can be compared with it.
    token = QString::fromStdString(data["access_token"].get<std::string>());
    prefs()->preferences->setBool(QStringLiteral("login"), true);
    // A missing "user_id" is stored as 0.
    prefs()->preferences->setInt(QStringLiteral("user_id"), data.value("user_id", 0));
    // Only the token goes to the secure store; the login flag and the user id are plain
    // preferences.
    secure()->write(QLatin1String(MySecureStorage::kAccessToken), token);
  }
  // Scripts the next answer of `path` as `body` with status 200.
  static void answerWith(const std::string& path, const std::string& body) {
    // `times` is 1, so the scripted body is used up by one request. Each call therefore stands
    // directly before the read that it is meant for.
    standin::Fault fault;
    fault.status = 200;
    fault.body = body;
    fault.times = 1;
    server().setFault("GET", path, fault);
  }

  // The reader's error names the record.
  static void expectFormatError(const std::optional<std::string>& error, const char* record) {
    // Has to be fatal, because the next line reads through the optional.
    ASSERT_TRUE(error) << record;
    EXPECT_NE(error->find(record), std::string::npos) << *error;
  }

  std::shared_ptr<UserLoginRepository> userLogins;
  std::shared_ptr<UserModulePrivilegeRepository> privileges;
  std::shared_ptr<HomeModulesRepository> modules;
  std::shared_ptr<ViewTabRepository> viewTabs;
  QString token;
};

// Content is checked in a few fields of each list, then the recorded requests are checked for all
// five paths together.
TEST_F(ModulesRepositories, TheDemoUsersListsAreReadWithTheBearerHeader) {
  signInAs("demo@example.com", "Demo#Pass123");

  const auto users = run(userLogins->getUserLoginList());
  ASSERT_TRUE(users.value) << users.otherError.value_or("");
  ASSERT_EQ(users.value->size(), 2);
  EXPECT_EQ(users.value->at(0)->email, QStringLiteral("demo@example.com"));
  EXPECT_EQ(users.value->at(0)->userLoginID, 1001);
  EXPECT_EQ(users.value->at(0)->userId, 101);

  const auto rows = run(privileges->getUserModulePrivilegeList());
  ASSERT_TRUE(rows.value);
  QList<qint64> moduleIds;
  for (const auto& row : *rows.value) moduleIds << row->moduleId;
  // The order is part of the check: 12 stands before 9, so sorting the rows by module id would
  // fail here.
  EXPECT_EQ(moduleIds, (QList<qint64>{1, 12, 9, 17, 18, 30, 40}));
  // `appPrivileges` holds a JSON array as text, so it is parsed before its first entry is
  // compared; that entry is a string, not a number.
  EXPECT_EQ(nlohmann::json::parse(rows.value->at(0)->appPrivileges.toStdString())[0], "574");

  const auto homeModules = run(modules->getHomeModulesList());
  ASSERT_TRUE(homeModules.value);
  // A lower bound only, so the demo data may gain modules without breaking this test.
  ASSERT_GE(homeModules.value->size(), 6);
  EXPECT_EQ(homeModules.value->at(0)->name, QStringLiteral("Dashboards"));
  EXPECT_EQ(homeModules.value->at(0)->image, QStringLiteral("/images/modules/dashboard.png"));
  EXPECT_EQ(homeModules.value->at(0)->userId, 101);
  EXPECT_EQ(homeModules.value->at(0)->mobileAccess, 1);

  const auto sections = run(viewTabs->getReservationViewTabContainerList());
  const auto pages = run(viewTabs->getReservationViewTabGroupList());
  ASSERT_TRUE(sections.value && pages.value);
  EXPECT_EQ(sections.value->at(0)->containerId, 153);
  EXPECT_EQ(sections.value->at(0)->moduleId, 1);
  // Looked up by group id, since its place in the list is not fixed by this test.
  const auto slide =
      std::find_if(pages.value->cbegin(), pages.value->cend(), [](const auto& p) { return p->groupId == 542; });
  // Fatal, as the end iterator must not be dereferenced below.
  ASSERT_NE(slide, pages.value->cend());
  EXPECT_EQ((*slide)->count, 3);
  EXPECT_EQ((*slide)->containerId, 142);
  EXPECT_TRUE(pages.value->at(0)->isFavourite);

  for (const char* path : {"/user-login", "/user-module-privilege", "/home-modules", "/reservation-view-tab-container",
                           "/reservation-view-tab-group"}) {
    const auto requests = server().requestsTo(path);
    // Exactly one: a list fetched twice, or a retry, would fail here. Being fatal, it also guards
    // the index 0 used below.
    ASSERT_EQ(requests.size(), 1u) << path;
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token.toStdString()) << path;
  }
}

// An empty list is a proper answer: `value` is set and holds no rows, which differs from a failed
// read. The login list may hold other accounts too, so it is only searched for user 102.
TEST_F(ModulesRepositories, TheNewcomerHasALoginButNoPrivileges) {
  signInAs("newcomer@example.com", "Newcomer#Pass123");
  const auto rows = run(privileges->getUserModulePrivilegeList());
  ASSERT_TRUE(rows.value);
  EXPECT_TRUE(rows.value->isEmpty());
  const auto users = run(userLogins->getUserLoginList());
  ASSERT_TRUE(users.value);
  EXPECT_TRUE(std::any_of(users.value->cbegin(), users.value->cend(), [](const auto& u) { return u->userId == 102; }));
}

// One element that the reader refuses fails the whole list; defaults fill what may be missing.
TEST_F(ModulesRepositories, StrictReadersFailTheWholeListAndDefaultsFillTheRest) {
  signInAs("demo@example.com", "Demo#Pass123");
  // The sample that the reader accepts, without the fields that may be missing, such as the user
  // id. It has a title because a section needs one.
  const std::string container =
      R"({"show":1,"order":1,"title":"S","module_id":1,"web_access":1,"container_id":5,"tablet_access":1})";
  // Unlike the section above it has no title: for a page the reader fills one in. Both samples
  // serve twice, beside a bad element and later alone.
  const std::string group =
      R"({"show":1,"order":1,"group_id":6,"module_id":1,"web_access":1,"container_id":5,"tablet_access":1})";

  // The first element is complete and the second lacks "user_login_id"; the good one does not save
  // the list.
  answerWith("/user-login", R"([{"user_login_id":1,"email":"a@b.c"},{"email":"no id"}])");
  expectFormatError(run(userLogins->getUserLoginList()).otherError, "UserLoginModel");
  // The id must be a whole number: 1.5 is refused, not cut to 1.
  answerWith("/user-login", R"([{"user_login_id":1.5}])");
  expectFormatError(run(userLogins->getUserLoginList()).otherError, "UserLoginModel");
  answerWith("/user-module-privilege", R"({"user_module_privilege":1})");  // not a list
  expectFormatError(run(privileges->getUserModulePrivilegeList()).otherError, "UserModulePrivilegeModel");
  answerWith("/home-modules", R"([{"id":1},7])");  // an element that is no object
  expectFormatError(run(modules->getHomeModulesList()).otherError, "HomeModulesListModel");
  answerWith("/home-modules", R"([{"id":1,"name":3}])");  // a text of another type
  expectFormatError(run(modules->getHomeModulesList()).otherError, "HomeModulesListModel");
  // The second element differs from the accepted sample in its id and the missing title, so the
  // title is what fails the list.
  answerWith(
      "/reservation-view-tab-container",
      "[" + container + R"(,{"show":1,"order":1,"module_id":1,"web_access":1,"container_id":6,"tablet_access":1}])");
  expectFormatError(run(viewTabs->getReservationViewTabContainerList()).otherError,
                    "ReservationViewTabContainerModel");  // a section needs its title
  // A null "show" is refused and not replaced by a default, while a null module name further down
  // is.
  answerWith(
      "/reservation-view-tab-group",
      "[" + group +
          R"(,{"show":null,"order":1,"group_id":7,"module_id":1,"web_access":1,"container_id":5,"tablet_access":1}])");
  expectFormatError(run(viewTabs->getReservationViewTabGroupList()).otherError, "ReservationViewTabGroupModel");

  // From here on the answers are accepted. A null name becomes "Unknown", and the absent access
  // and favourite fields become 0 and false.
  answerWith("/home-modules", R"([{"id":4,"name":null}])");
  const auto module = run(modules->getHomeModulesList());
  ASSERT_TRUE(module.value);
  EXPECT_EQ(module.value->at(0)->name, QStringLiteral("Unknown"));
  EXPECT_EQ(module.value->at(0)->mobileAccess, 0);
  EXPECT_FALSE(module.value->at(0)->isFavourite);
  // Both privilege fields default to the text "[]", which still parses as a JSON array, so code
  // that reads them needs no special case for a missing field.
  answerWith("/user-module-privilege", R"([{"user_module_privilege":1}])");
  const auto row = run(privileges->getUserModulePrivilegeList());
  ASSERT_TRUE(row.value);
  EXPECT_EQ(row.value->at(0)->appPrivileges, QStringLiteral("[]"));
  EXPECT_EQ(row.value->at(0)->tabPrivileges, QStringLiteral("[]"));
  // The sample alone: no title gives "Unknown", while access and count become 0.
  answerWith("/reservation-view-tab-group", "[" + group + "]");
  const auto page = run(viewTabs->getReservationViewTabGroupList());
  ASSERT_TRUE(page.value);
  EXPECT_EQ(page.value->at(0)->title, QStringLiteral("Unknown"));
  EXPECT_EQ(page.value->at(0)->mobileAccess, 0);
  EXPECT_EQ(page.value->at(0)->count, 0);
  // A section without a user id belongs to user 0, and none is selected after reading.
  answerWith("/reservation-view-tab-container", "[" + container + "]");
  const auto section = run(viewTabs->getReservationViewTabContainerList());
  ASSERT_TRUE(section.value);
  EXPECT_FALSE(section.value->at(0)->isSelected);
  EXPECT_EQ(section.value->at(0)->userId, 0);
}

TEST_F(ModulesRepositories, UnauthorizedEndsTheSessionAndGivesItsMessage) {
  signInAs("demo@example.com", "Demo#Pass123");
  standin::Fault unauthorized;
  unauthorized.unauthorized = true;
  // Set for this one path. The module list read at the end has no fault, so its refusal comes from
  // the ended session.
  server().setFault("GET", "/reservation-view-tab-group", unauthorized);
  const auto outcome = run(viewTabs->getReservationViewTabGroupList());
  // The text arrives in `message`, not in `otherError`, which the reader errors of the test above
  // use.
  EXPECT_EQ(outcome.message, QStringLiteral("Unauthorized"));
  // The key itself must be gone; a stored false would not pass. The token has to leave the secure
  // store as well.
  EXPECT_FALSE(prefs()->preferences->containsKey(QStringLiteral("login")));
  EXPECT_FALSE(storedToken());

  // Without a session the stand-in refuses too, and the message is the same.
  EXPECT_EQ(run(modules->getHomeModulesList()).message, QStringLiteral("Unauthorized"));
}

}  // namespace
}  // namespace integration
