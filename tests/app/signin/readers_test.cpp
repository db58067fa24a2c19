/*
 * Checks, without a server or a window, which texts and JSON answers are accepted before the rest
 * of the sign-in uses them. Hosts and e-mail names go through plain yes-or-no checks, and the
 * login post is compared as the exact text it sends. Parsing has two outcomes: an optional value
 * that is absent gets a default, while a required value that is absent or of the wrong type throws
 * FormatError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controller/login/login_controller.h"
#include "app/data/model/login/login_model.h"
#include "app/data/model/login/login_post_model.h"
#include "app/data/model/server/server_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/provider/server/server_service.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(HostField, AcceptsAHostOrAddressWithAnOptionalPortAndNothingElse) {
  for (const char* host : {"example.com", "srv-1.example.org", "localhost", "127.0.0.1", "127.0.0.1:8443",
                           "api.example.com:443", "[::1]", "[2001:db8::1]:8443", "EXAMPLE.com:1", "a.b:65535"})
    EXPECT_TRUE(ServerService::isValidHost(host)) << host;
  for (const char* host : {"",
                           "https://example.com",
                           "example.com/path",
                           "example.com/",
                           "user@example.com",
                           "user:pw@example.com",
                           "example.com?x=1",
                           "example.com#frag",
                           "evil.com#@good.com",
                           "exa mple.com",
                           " example.com",
                           "example.com:0",
                           "example.com:65536",
                           "example.com:",
                           "example.com:80:90",
                           ":443",
                           "-bad.com",
                           "bad-.com",
                           "example..com",
                           ".example.com",
                           "exa_mple.com",
                           "[::1",
                           "[not:an:address]",
                           "[1.2.3.4]",
                           "example.com\\path",
                           "ex%41mple.com",
                           "example.com\n"})
    EXPECT_FALSE(ServerService::isValidHost(host)) << host;
}

TEST(SignInName, MatchesTheEmailPatternOnTheWholeText) {
  for (const char* name : {"demo@example.com", "Demo@Example.COM", "first.last@sub.example.org", "a+b@ex-ample.co",
                           "\"quoted name\"@example.com", "user@[192.168.0.1]", "x@y.zz"})
    EXPECT_TRUE(LoginController::isValidEmail(name)) << name;
  for (const char* name :
       {"", "demo", "user@localhost", "user@example.c", "user name@example.com", "user@@example.com",
        ".user@example.com", "user.@example.com", "us..er@example.com", "user@exa_mple.com", "user@example.com ",
        "user@example.1com", "<user>@example.com", "user@[1.2.3]", "user@example.com\n"})
    EXPECT_FALSE(LoginController::isValidEmail(name)) << name;
}

// The comparison is on the dumped text, so it pins the order of the keys as well as their values.
// Capitals and the blanks around the password come out untouched: the model neither trims nor
// changes case.
TEST(LoginPostModel, SendsTheFourKeysWithTheAppsOwnTypeAndName) {
  LoginPostModel post;
  post.username = "Demo@Example.com";
  post.password = " secret ";
  EXPECT_EQ(post.toJson().dump(),
            R"({"username":"Demo@Example.com","password":" secret ","app_type":1,"app_name":"veltrane"})");
}

// Holds the required keys and leaves out optional ones such as name, user_id and number_format, so
// one object serves both the defaults and the removals. An empty main_screen still counts as
// present.
Json fullLogin() {
  return Json{{"status", true},
              {"message", "ok"},
              {"profile_image", ""},
              {"access_token", "t"},
              {"token_expire_at", "2030-01-01"},
              {"user_timezone", 60},
              {"user_privilege",
               Json::array({Json{{"id", 3}, {"name", "Tickets"}, {"enable", true}, {"main_screen", Json::object()}}})},
              {"user_login_id", 5}};
}

TEST(LoginModel, ReadsDefaultsAndRefusesAnswersWithoutARequiredValue) {
  const LoginModel model = LoginModel::fromJson(fullLogin());
  EXPECT_EQ(model.name, "");
  EXPECT_EQ(model.userId, 0);
  EXPECT_EQ(model.numberFormat, 1) << "a missing number format is the US one";
  ASSERT_EQ(model.userPrivileges.size(), 1);
  EXPECT_TRUE(model.userPrivileges[0].isTickets());
  EXPECT_FALSE(model.userPrivileges[0].mainScreen.addNew) << "absent flags are false";

  // Each round starts from a fresh copy. With a shared object, the key erased first would make
  // every later round throw and prove nothing about its own key.
  for (const char* key : {"status", "message", "profile_image", "access_token", "token_expire_at", "user_timezone",
                          "user_privilege", "user_login_id"}) {
    Json json = fullLogin();
    json.erase(key);
    EXPECT_THROW(LoginModel::fromJson(json), FormatError) << key;
  }
  // The four keys of a privilege are required, although the flags inside main_screen are not.
  for (const char* key : {"id", "name", "enable", "main_screen"}) {
    Json json = fullLogin();
    json["user_privilege"][0].erase(key);
    EXPECT_THROW(LoginModel::fromJson(json), FormatError) << "privilege without " << key;
  }
  // The text "5" is not converted to the number 5.
  Json wrongType = fullLogin();
  wrongType["user_login_id"] = "5";
  EXPECT_THROW(LoginModel::fromJson(wrongType), FormatError);
  EXPECT_THROW(LoginModel::fromJsonStatus(Json::array()), FormatError);
  // A refusal carries just status and message. fromJsonStatus reads that much, where fromJson
  // would throw for the absent access_token.
  EXPECT_EQ(LoginModel::fromJsonStatus(Json{{"status", false}, {"message", "no"}}).message, "no");
}

TEST(ServerModel, GivesTheDefaultsOfOptionalValues) {
  // These five keys are enough for a server answer; the last check drops three of them and gets
  // FormatError.
  const ServerModel model = ServerModel::fromJson(
      Json{{"status", true}, {"message", "m"}, {"client_name", "c"}, {"logo", "l"}, {"logo_url", "https://x/l.png"}});
  EXPECT_EQ(model.code, 0);
  EXPECT_EQ(model.clientSite, ServerModel::kAboutUrl);
  EXPECT_EQ(model.companyLogoUrl, "");
  EXPECT_FALSE(model.auth) << "a missing auth is not authorised";
  EXPECT_THROW(ServerModel::fromJson(Json{{"status", true}, {"message", "m"}}), FormatError);
}

}  // namespace
