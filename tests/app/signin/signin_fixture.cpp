/*
 * Gives the sign-in tests a started app and a local HTTPS server that stands in for the real one.
 * The server lives for a whole suite, while its scripted replies and recorded requests are cleared
 * before each test. The helpers fill a controller's fields and wait for its coroutine, so a test
 * reads as plain sequential steps. Answers are built as complete bodies that a test alters, then
 * scripted for one route.
 */
#include "signin_fixture.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QSize>
#include <qcoro/qcorotask.h>

#include "app/binding/base_binding.h"
#include "app/controller/login/login_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/ui/app/app.h"
#include "helpers/my_http.h"

void SigninTest::SetUpTestSuite() {
  server_ = std::make_unique<standin::StandinServer>();
  server_->start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
}

void SigninTest::TearDownTestSuite() { server_.reset(); }

void SigninTest::SetUp() {
  StartUpFixture::SetUp();
  // Seeding has to come before startUp, so that the app finds the value when it starts. The
  // dependencies are bound last, on top of a started app.
  seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.16"); });
  server_->clearFaults();
  server_->clearRequests();
  startUp();
  BaseBinding().dependencies();
}

// Looked up on every call and never cached, because tests remove controllers to have them built
// anew.
std::shared_ptr<ServerController> SigninTest::serverController() {
  return reactive::Container::instance().find<ServerController>();
}

std::shared_ptr<LoginController> SigninTest::loginController() {
  return reactive::Container::instance().find<LoginController>();
}

void SigninTest::registerHost(const QString& host) {
  // The local pointer keeps the controller alive until its coroutine is done, even if the
  // container lets go of it meanwhile.
  const auto controller = serverController();
  controller->hostName = host;
  QCoro::waitFor(controller->getStatus());
}

// With isDirect set, the controller takes the biometric path, which uses the stored account in
// place of the two fields.
void SigninTest::signIn(const QString& userName, const QString& password, bool isDirect) {
  const auto controller = loginController();
  controller->userName = userName;
  controller->password = password;
  QCoro::waitFor(controller->getStatus(isDirect));
}

std::unique_ptr<App> SigninTest::signedInApp(const QSize& size) {
  // The order matters: the server is chosen, the session is made, and only then is the app built,
  // so it starts out signed in. One pass of the event loop handles what show() has queued. The
  // caller owns the window.
  chooseStandin();
  signIn(QStringLiteral("demo@example.com"), QStringLiteral("Demo#Pass123"));
  auto app = std::make_unique<App>();
  app->resize(size);
  app->show();
  QCoreApplication::processEvents();
  return app;
}

QMap<QString, QVariant> SigninTest::preferenceValues() {
  const auto& store = *prefs()->preferences;
  QMap<QString, QVariant> values;
  for (const QString& key : store.keys()) {
    // The type of a value is found by trying bool, then int, then text. A value that is none of
    // these is still listed, as an empty string, so its key is not lost from a comparison.
    if (const auto b = store.getBool(key)) values.insert(key, *b);
    else if (const auto i = store.getInt(key)) values.insert(key, *i);
    else values.insert(key, store.getString(key).value_or(QString()));
  }
  return values;
}

std::string SigninTest::pingBody(const std::function<void(nlohmann::ordered_json&)>& change) {
  const std::string origin = "https://" + server_->host();
  nlohmann::ordered_json body{{"status", true},
                              {"message", "Server is reachable."},
                              {"client_name", "Demo Property Group"},
                              {"client_site", "https://www.example.com"},
                              {"logo", "demo_logo.png"},
                              {"logo_url", origin + "/storage/logos/demo_logo.png"},
                              {"code", 7},
                              {"company_logo_url", origin + "/storage/logos/demo_company_logo.png"},
                              {"home_background_url", origin + "/storage/backgrounds/demo_home.jpg"},
                              {"auth", true}};
  // The change comes last, so it can replace or erase any of the values above.
  change(body);
  return body.dump();
}

// The number format is 2 and not the default 1, so a test can tell a value that was read from one
// that was filled in. The list of privileges is empty, so no ticket rights are granted unless the
// change adds them.
std::string SigninTest::loginBody(const std::function<void(nlohmann::ordered_json&)>& change) {
  nlohmann::ordered_json body{{"status", true},
                              {"message", "Login successful."},
                              {"name", "Dana Demo"},
                              {"profile_image", ""},
                              {"title", "Facility Manager"},
                              {"company_detail", "Demo Property Group"},
                              {"access_token", "scripted-token-101"},
                              {"token_expire_at", "2030-12-31 23:59:59"},
                              {"user_timezone", 240},
                              {"user_privilege", nlohmann::ordered_json::array()},
                              {"user_id", 101},
                              {"user_login_id", 1001},
                              {"create_time", "2024-01-15 09:30:00"},
                              {"update_time", "2024-03-01 14:05:00"},
                              {"number_format", 2}};
  change(body);
  return body.dump();
}

void SigninTest::scriptPing(int status, const std::string& body) {
  standin::Fault fault;
  fault.status = status;
  fault.body = body;
  server_->setFault("GET", "/ping", fault);
}

void SigninTest::scriptLogin(int status, const std::string& body) {
  standin::Fault fault;
  fault.status = status;
  fault.body = body;
  server_->setFault("POST", "/login", fault);
  // A scripted token is not one the stand-in issued: the downloads after sign-in would answer
  // 401 and end the session. Here they answer with nothing to store instead.
  server_->setFault("GET", "/user-login", {.status = 200, .body = "[]"});
  server_->setFault("GET", "/user-alert-notification", {.status = 500});
}
