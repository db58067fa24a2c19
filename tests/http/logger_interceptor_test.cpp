#include <QStringList>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/logger/logger_interceptor.h"
#include "http_test_support.h"
#include "log_capture.h"

using namespace http_test;
using http::Json;

namespace {

class LoggerInterceptorTest : public StandinTest {
 protected:
  std::unique_ptr<http::Client> loggedClient(const QLoggingCategory& category = LoggerInterceptor::category()) {
    auto client = this->client();
    client->addInterceptor(std::make_shared<LoggerInterceptor>(category));
    return client;
  }
};

const QStringList kSecrets = {"pw-secret",  "old-secret",   "fcm-secret",       "bearer-secret",
                              "acc-secret", "login-secret", "query-secret",     "push-secret",
                              "user@",      "Dana Demo",    "Facility Manager", "iVBORw0KGgo"};

TEST_F(LoggerInterceptorTest, SecretsNeverReachTheLogButPassOnUnchanged) {
  if (!LoggerInterceptor::category().isDebugEnabled())
    GTEST_SKIP() << "a release build's network log writes nothing; ReleaseCategoryWritesNothing covers it";
  auto client = loggedClient();
  LogCapture capture;

  // A request body with secrets at several depths, echoed back with the bearer header.
  const Json body = {
      {"email", "user@example.com"},
      {"password", "pw-secret"},
      {"change",
       {{"old_password", "old-secret"}, {"devices", {{{"fcm_token", "fcm-secret"}, {"token", "push-secret"}}}}}}};
  const Outcome echoed =
      run(client->post("/test/echo", body, {.headers = {{"Authorization", "Bearer bearer-secret"}}}));
  ASSERT_TRUE(echoed.response);
  EXPECT_EQ(echoed.response->data->at("body"), body);

  // A sign-in answer.
  server().setFault("POST", "/test/echo",
                    {.status = 200,
                     .body = R"({"status":true,"data":{"name":"Dana Demo","title":"Facility Manager",)"
                             R"("profile_image":"iVBORw0KGgoAAAANSUhEUgAA","company_detail":"Demo Property",)"
                             R"("access_token":"acc-secret","login_token":"login-secret",)"
                             R"("main_screen":[{"name":"Tickets","title":"Open tickets"}]}})"});
  const Outcome signIn = run(client->post("/test/echo", Json{{"email", "user@example.com"}}));
  ASSERT_TRUE(signIn.response);
  EXPECT_EQ(signIn.response->data->at("data").at("access_token"), "acc-secret");

  // A failing call whose URL carries a secret.
  server().setFault("GET", "/test/echo", {.status = 404});
  const Outcome failed = run(client->get("/test/echo", {}, {{"fcm_token", "query-secret"}}));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->requestOptions().uri().query(), "fcm_token=query-secret");

  const QString log = capture.all();
  for (const QString& secret : kSecrets)
    EXPECT_FALSE(log.contains(secret)) << secret.toStdString() << "\n" << log.toStdString();
  const QString url = qs(server().baseUrl()) + "/test/echo";
  EXPECT_TRUE(capture.lines.contains("veltrane.network: POST request => " + url)) << log.toStdString();
  EXPECT_TRUE(capture.lines.contains("veltrane.network: GET request => " + url)) << log.toStdString();
  EXPECT_TRUE(log.contains("StatusCode: 200, Data: ")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"access_token\": \"***\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"email\": \"***\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"name\": \"***\"")) << log.toStdString();
  // What is not about the person stays readable.
  EXPECT_TRUE(log.contains("\"company_detail\": \"Demo Property\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"name\": \"Tickets\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"title\": \"Open tickets\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("Error: ")) << log.toStdString();
  EXPECT_TRUE(log.contains(", Message: The server answered with status 404.")) << log.toStdString();
}

TEST(LoggerRedaction, SecretKeysAreHiddenWhateverTheirCase) {
  const struct {
    const char* key;
    bool secret;
  } keys[] = {
      {"access_token", true},
      {"Refresh_Token", true},
      {"TOKEN", true},
      {"fcmtoken", true},
      {"password", true},
      {"new_password", true},
      {"PassWord2", true},
      {"passwd", true},
      {"db_passwd_hash", true},
      {"secret", true},
      {"Secret", true},
      {"api_key", true},
      {"API_KEY", true},
      {"cookie", true},
      {"Set-Cookie", true},
      {"otp", true},
      {"OTP", true},
      {"pin", true},
      {"PIN", true},
      {"authorization", true},
      {"Authorization", true},
      {"Proxy-Authorization", true},
      {"email", true},
      {"E-Mail", true},
      {"user_email", true},
      {"username", true},
      {"login_name", true},
      {"first_name", true},
      {"profile_image", true},
      {"avatar_url", true},
      {"phone_number", true},
      {"mobile", true},
      {"job_title", true},
      // The people records name: a ticket's, its history's and gallery's, a building part's.
      {"assigned_user", true},
      {"assignedUser", true},
      {"created_by", true},
      {"action_by", true},
      {"updated_by", true},
      {"current_owner", true},
      {"current_property_manager", true},
      {"tower_current_property_manager", true},
      {"room_current_owner", true},
      {"name", false},
      {"assigned_ticket_count", false},
      {"total_usage_by_area", false},
      {"category_arranged_by_index", false},
      {"contract_name", false},
      {"created_date", false},
      {"notification_user_id", false},
      {"title", false},
      {"client_name", false},
      {"type_name", false},
      {"mobile_access", false},
      {"mailbox_count", false},
      {"pinned", false},
      {"spin", false},
      {"options", false},
      {"secretary", false},
      {"cookies_enabled", false},
      {"user_id", false},
  };
  for (const auto& k : keys) {
    // In data, at any depth and whatever the value's type.
    const Json data = {{"outer", Json::array({Json{{k.key, 1234}, {"keep", "visible"}}})}};
    const QString logged = LoggerInterceptor::logged(data);
    EXPECT_EQ(logged.contains("1234"), !k.secret) << k.key << "\n" << logged.toStdString();
    EXPECT_TRUE(logged.contains("\"visible\"")) << k.key;
    // In free text: a JSON pair and a query assignment.
    const QString pair = QStringLiteral("{\"%1\": \"s3cr3t\", \"n\": 1}").arg(QLatin1String(k.key));
    EXPECT_EQ(LoggerInterceptor::redactedText(pair).contains("s3cr3t"), !k.secret) << pair.toStdString();
    const QString query = QStringLiteral("https://h/p?a=1&%1=s3cr3t&b=2").arg(QLatin1String(k.key));
    EXPECT_EQ(LoggerInterceptor::redactedText(query).contains("s3cr3t"), !k.secret) << query.toStdString();
  }
}

// Every key by which the stand-in's records name a person, in a record as the server sends it:
// the person stays out of the log, the record's other fields stay in.
TEST(LoggerRedaction, EveryKeyTheServerNamesAPersonByIsHidden) {
  const struct {
    const char* key;
    const char* person;
    const char* where;  // the record's own key and value, which stays
  } keys[] = {
      {"assigned_to", "J. de Vries", "event_name"},  // an operator report's row
      {"assigned_user", "Dana Demo", "subject"},     // a ticket
      {"created_by", "Dana Demo", "ticket_id"},      // a ticket's gallery
      {"action_by", "Dana Demo", "comment"},         // a ticket's history
      {"current_owner", "Dana Demo", "building_name"},
      {"current_property_manager", "Dana Demo", "building_name"},
      {"tower_current_owner", "Dana Demo", "tower_name"},
      {"tower_current_property_manager", "Dana Demo", "tower_name"},
      {"floor_current_owner", "Dana Demo", "floor_name"},
      {"floor_current_property_manager", "Dana Demo", "floor_name"},
      {"room_current_owner", "Dana Demo", "room_name"},
      {"room_current_property_manager", "Dana Demo", "room_name"},
      {"operator", "Dana Demo", "energy_rating"},  // a building's facts
      {"email", "dana@example.com", "user_login_id"},
      {"username", "dana@example.com", "message"},  // a sign-in,
      {"profile_image", "iVBORw0KGgo", "user_id"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    const Json row{{k.where, "kept"}, {k.key, k.person}};
    const QString logged = LoggerInterceptor::logged(Json{{"status", true}, {"data", Json::array({row, row})}});
    EXPECT_FALSE(logged.contains(QLatin1String(k.person))) << logged.toStdString();
    EXPECT_EQ(logged.count(QStringLiteral("\"%1\": \"***\"").arg(QLatin1String(k.key))), 2) << logged.toStdString();
    EXPECT_EQ(logged.count(QStringLiteral("\"%1\": \"kept\"").arg(QLatin1String(k.where))), 2) << logged.toStdString();
    // A body logged as text.
    EXPECT_FALSE(LoggerInterceptor::redactedText(QString::fromStdString(row.dump())).contains(QLatin1String(k.person)));
  }
}

TEST(LoggerRedaction, SecretsInFreeTextAreHidden) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Authorization: Bearer abc.def", "Authorization: ***"},
      {"authorization: Basic dXNlcjpwdw==", "authorization: ***"},
      {"Proxy-Authorization: Digest username=\"u\", response=\"r\"", "Proxy-Authorization: ***"},
      {"Set-Cookie: session=abc; HttpOnly", "Set-Cookie: ***"},
      {"sent with Bearer abc.def", "sent with Bearer ***"},
      {"https://h/p?a=1&access_token=xyz&b=2", "https://h/p?a=1&access_token=***&b=2"},
      {"{\"old_password\" : \"p\\\"w\", \"x\":\"y\"}", "{\"old_password\" : \"***\", \"x\":\"y\"}"},
      {"{\"pin\": 4711}", "{\"pin\": \"***\"}"},
      {"Cannot reach https://admin:hunter2@example.com:8443/api", "Cannot reach https://***@example.com:8443/api"},
      {"ftp://anonymous@files.example.com/x", "ftp://***@files.example.com/x"},
      {"mail user@example.com at https://example.com/a@b", "mail user@example.com at https://example.com/a@b"},
      {"{\"email\": \"dana@example.com\", \"id\": 3}", "{\"email\": \"***\", \"id\": 3}"},
      {"https://h/login?username=dana&x=1", "https://h/login?username=***&x=1"},
      {"no secrets here", "no secrets here"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoggerInterceptor::redactedText(c.text), c.expected);
  // A body sent as JSON text is read as data.
  EXPECT_FALSE(LoggerInterceptor::logged(Json{{"raw", R"({"password":"p-secret"})"}}).contains("p-secret"));
}

// "name" and "title" are a person's only in an object that describes a person; elsewhere they
// name a ticket or a module, which a log reader needs.
TEST(LoggerRedaction, APersonsNameAndTitleAreHiddenOnlyInTheirRecord) {
  const struct {
    Json object;
    bool hidden;
  } cases[] = {
      {{{"email", "d@example.com"}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, true},
      {{{"access_token", "t"}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, true},
      {{{"Profile_Image", ""}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, true},
      {{{"id", 7}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, false},
      {{{"ticket_id", 7}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, false},
      // A module or tab of the signed-in user's: the user's id, the module's name.
      {{{"user_id", 101}, {"name", "Dana Demo"}, {"title", "Facility Manager"}}, false},
  };
  for (const auto& c : cases) {
    // Nested under a record that is not a person's, and inside an array.
    const QString logged = LoggerInterceptor::logged(Json{{"data", Json::array({c.object})}, {"total", 1}});
    EXPECT_EQ(logged.contains("Dana Demo"), !c.hidden) << logged.toStdString();
    EXPECT_EQ(logged.contains("Facility Manager"), !c.hidden) << logged.toStdString();
    EXPECT_TRUE(logged.contains("\"total\": 1")) << logged.toStdString();
  }
}

TEST(LoggerBody, PrintsLikeJsonAndStopsAtItsCap) {
  const Json plain = {{"a", Json::array({1, "x", Json::object(), nullptr})}, {"b", true}};
  EXPECT_EQ(LoggerInterceptor::logged(plain), QString::fromStdString(plain.dump(2)));
  // Deep and wide data, and a string holding deep JSON text: each ends in a cut, never a crash.
  Json deep = Json::array();
  for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});
  Json wide = Json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(Json{{"row", i}});
  // Deep JSON text longer than the cap stays text; shorter, it is parsed and printed.
  const Json longText = {{"text", std::string(100000, '[') + std::string(100000, ']')}};
  const Json shortText = {{"text", std::string(15000, '[') + std::string(15000, ']')}};
  const Json huge = std::string(1 << 20, 'x');
  for (const Json* data : std::initializer_list<const Json*>{&deep, &wide, &longText, &shortText,
                                                             &huge}) {  // pointers: a copy of `deep` would recurse
    const QString logged = LoggerInterceptor::logged(*data);
    EXPECT_LE(logged.size(), LoggerInterceptor::kMaxLoggedChars + 40);
    EXPECT_TRUE(logged.endsWith("... (cut at 32768 characters)")) << logged.right(80).toStdString();
  }
  // Embedded JSON text short enough to print is printed as data.
  EXPECT_TRUE(LoggerInterceptor::logged(Json{{"t", "[[[[1]]]]"}}).contains("      [\n"));
}

TEST_F(LoggerInterceptorTest, ReleaseCategoryWritesNothing) {
  const QLoggingCategory release("veltrane.test.release", LoggerInterceptor::defaultSeverity(true));
  auto client = loggedClient(release);
  LogCapture capture;
  ASSERT_TRUE(run(client->get("/test/echo")).response);
  server().setFault("", "/test/echo", {.status = 500});
  ASSERT_TRUE(run(client->get("/test/echo")).error);
  EXPECT_TRUE(capture.lines.isEmpty()) << capture.all().toStdString();
}

}  // namespace
