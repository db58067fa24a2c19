#include "integration_fixture.h"

#include "app/core/network/api_client.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "reactive/service_locator.h"
#include "startup/start_up.h"

namespace integration {

void IntegrationTest::SetUpTestSuite() {
  server_ = std::make_unique<standin::StandinServer>();
  server_->start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
}

void IntegrationTest::TearDownTestSuite() { server_.reset(); }

void IntegrationTest::SetUp() {
  ASSERT_TRUE(home_.isValid());
  folders_ = std::make_unique<platform::FoldersOverride>(home_.path());
  server_->clearFaults();
  server_->clearRequests();
  startUp();
  chooseHost(qs(server_->host()));
  binding.dependencies();
  calls_ = std::make_shared<CallTracker>();
  binding.apiClient()->client().addInterceptor(calls_);
}

void IntegrationTest::TearDown() {
  reactive::Container::instance().clear();
  reactive::ServiceLocator::instance().reset();
}

void IntegrationTest::chooseHost(const QString& host) {
  prefs()->preferences->setString(QStringLiteral("host_name"), host);
  staticStorage();
}

void IntegrationTest::signIn(const QString& token) {
  auto& store = *prefs()->preferences;
  store.setBool(QStringLiteral("login"), true);
  store.setInt(QStringLiteral("user_login_id"), 7);
  store.setInt(QStringLiteral("user_id"), 3);
  store.setString(QStringLiteral("name"), QStringLiteral("Alice"));
  store.setString(QStringLiteral("token_expire_at"), QStringLiteral("2030-01-01 00:00:00"));
  store.setString(QStringLiteral("login_name"), QStringLiteral("alice@example.org"));
  store.setInt(QStringLiteral("number_format"), 2);
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), token);
}

std::shared_ptr<MyPreferences> IntegrationTest::prefs() const {
  return reactive::Container::instance().find<MyPreferences>();
}

std::shared_ptr<MySecureStorage> IntegrationTest::secure() const {
  return reactive::Container::instance().find<MySecureStorage>();
}

std::optional<QString> IntegrationTest::storedToken() const {
  return secure()->read(QLatin1String(MySecureStorage::kAccessToken));
}

}  // namespace integration
