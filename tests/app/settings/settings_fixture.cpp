#include "settings_fixture.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <qcoro/qcorotask.h>

#include "app/data/shared/my_secure_storage.h"
#include "app/ui/app/app.h"
#include "app/ui/pages/settings/setting_page.h"
#include "app/ui/view/settings/setting_view.h"
#include "app/ui/view/settings/setting_widget.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "reactive/navigator.h"

void SettingsFixture::SetUpTestSuite() {
  server_ = std::make_unique<standin::StandinServer>();
  server_->start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  token_ = server_->issueToken(101);  // the demo user
}

void SettingsFixture::TearDownTestSuite() { server_.reset(); }

void SettingsFixture::SetUp() {
  StartUpFixture::SetUp();
  // An empty token stops the test here, before an unusable sign-in is stored.
  ASSERT_FALSE(token_.empty()) << "the stand-in's sign-in gave no token";
  server_->clearFaults();
  server_->clearRequests();
  seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.16"); });
  restart();
  signInLocally();
}

void SettingsFixture::TearDown() {
  app_.reset();
  // Process-wide settings the window changed.
  QLocale::setDefault(QLocale(QLocale::English));
  qApp->setLayoutDirection(Qt::LeftToRight);
  StartUpFixture::TearDown();
}

void SettingsFixture::signInLocally() {
  auto& p = *prefs()->preferences;
  p.setBool("host", true);
  p.setInt("code", 5);
  p.setBool("login", true);
  p.setInt("user_id", kUserId);
  p.setInt("user_login_id", kLoginId);
  p.setString("name", "Dana Demo");
  p.setString("host_name", QString::fromStdString(server_->host()));
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), QString::fromStdString(token_));
  staticStorage();
}

App& SettingsFixture::app() {
  if (!app_) {
    app_ = std::make_unique<App>();
    app_->resize(480, 900);
  }
  return *app_;
}

App& SettingsFixture::reopen() {
  // The old window is destroyed before the restart, and the next one is built from what the stores
  // kept.
  app_.reset();
  restart();
  staticStorage();
  return app();
}

reactive::Page* SettingsFixture::currentPage() { return app().navigator().current(); }

SettingWidget& SettingsFixture::openSettings() {
  auto* page = new SettingPage();
  app().navigator().push(page);
  return *page->view()->settingWidget();
}

std::vector<nlohmann::ordered_json> SettingsFixture::postedBodies(const std::string& path, std::size_t count) {
  QDeadlineTimer deadline(20000);
  // Events are processed while waiting, so the client in this thread can go on sending. After 20
  // seconds the wait ends, so the result may be shorter than asked for.
  while (server_->requestsTo(path).size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::vector<nlohmann::ordered_json> bodies;
  // Parsing with exceptions off turns a body that is not JSON into a discarded value instead of a
  // throw.
  for (const standin::LoggedRequest& request : server_->requestsTo(path))
    if (request.method == "POST") bodies.push_back(nlohmann::ordered_json::parse(request.body, nullptr, false));
  return bodies;
}
