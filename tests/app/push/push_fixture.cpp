/*
 * Builds a complete program for each test and takes it down again. SetUp() prepares the temporary
 * home, the server and the preferences, in that order, before startProgram() reads them, and
 * TearDown() ends the program before the folders and the server go. The accessors look their
 * objects up in the container on every call, so they follow a stop and a new start within one
 * test. Such a restart keeps the home and the server, and with them whatever was stored.
 */
#include "push_fixture.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QStackedWidget>
#include <QTest>

#include "app/core/network/api_client.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "notification/remote_message_handover.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "startup/start_up.h"

namespace push {

std::shared_ptr<AppRemoteMessageModel> message(const QString& id, qint64 notificationId, qint64 userId,
                                               const QString& createdTime, const QString& type) {
  auto m = std::make_shared<AppRemoteMessageModel>();
  m->messageId = id;
  m->title = QStringLiteral("Title ") + id;
  m->data = {{"user_id", QString::number(userId)},
             {"notification_type", type},
             {"notification_id", QString::number(notificationId)},
             {"created_time", createdTime}};
  return m;
}

// The title decides the form of the message: with one it also gets a body, without one only the
// data is left. The data values are all strings, numbers included.
platform::PushMessage push(const QString& id, const QString& notificationId, const QString& type,
                           std::optional<QString> title) {
  platform::PushMessage m;
  m.messageId = id;
  m.title = title;
  if (title) m.body = QStringLiteral("Pressure dropped");
  m.data = {{QStringLiteral("notification_type"), type},
            {QStringLiteral("notification_id"), notificationId},
            {QStringLiteral("user_id"), QStringLiteral("101")},
            {QStringLiteral("created_time"), QStringLiteral("2024-06-01 08:00:00")}};
  return m;
}

// The settings are global to the process and the certificate does not belong to one server object,
// so adding it once serves the server of each test.
void PushTest::SetUpTestSuite() {
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
}

void PushTest::TearDownTestSuite() {}

void PushTest::SetUp() {
  ASSERT_TRUE(home_.isValid());
  folders_ = std::make_unique<platform::FoldersOverride>(home_.path());
  // A server of its own per test: read and delete requests change its alerts.
  server_ = std::make_unique<standin::StandinServer>();
  server_->start();
  {
    // The preferences name this test's server and must be written before start-up. The block ends
    // this store's life before the program opens its own.
    platform::PreferencesStore seed;
    seed.setString(QStringLiteral("appVersionLast"), QStringLiteral("2.4.16"));
    seed.setString(QStringLiteral("host_name"), QString::fromStdString(server_->host()));
    seed.setBool(QStringLiteral("host"), true);
    seed.setInt(QStringLiteral("code"), kCode);
  }
  startProgram();
  // The box folder outlives a test folder; each test starts with an empty inbox and alert box.
  run(inbox()->clearData());
  alerts()->clearData();
  // Messages left here by an earlier test would be taken into the inbox at the next resume.
  QDir(handoverFolder()).removeRecursively();
}

void PushTest::TearDown() {
  stopProgram();
  folders_.reset();
  server_.reset();
}

// The navigator holds a plain pointer to the stack, so the stack is made first. The tracker is new
// at each start and is attached once the binding has registered the client.
void PushTest::startProgram() {
  startUp();
  staticStorage();
  stack_ = std::make_unique<QStackedWidget>();
  navigator_ = std::make_shared<reactive::Navigator>(stack_.get());
  reactive::Container::instance().put(navigator_, true);
  BaseBinding binding;
  binding.dependencies();
  calls_ = std::make_shared<CallTracker>();
  binding.apiClient()->client().addInterceptor(calls_);
}

void writeInSmallPieces(AppRemoteMessageModelBox& inbox, UserAlertNotificationModelBox& alerts) {
  inbox.bytesPerWrite = 8 * 1024;
  alerts.bytesPerWrite = 4 * 1024;
}

// The namespace has to be spelled out: inside the class the plain name finds this member, which
// takes no arguments.
void PushTest::writeInSmallPieces() const { push::writeInSmallPieces(*inbox(), *alerts()); }

void PushTest::showWindow() const {
  navigator().stack()->window()->resize(800, 700);
  navigator().stack()->window()->show();
}

// The container shares ownership of the navigator, so both references are dropped before the stack
// that it points to.
void PushTest::stopProgram() {
  navigator_.reset();
  reactive::Container::instance().clear();
  reactive::ServiceLocator::instance().reset();
  stack_.reset();
}

// Logs in with a client of its own, so the call does not appear in calls(). An answer without a
// token throws at the lookup and ends the test there. The request log is cleared at the end, so
// the login does not count either.
QString PushTest::signIn() {
  ApiClient client;
  client.updateBaseUrl();
  const http::Json body{
      {"username", "demo@example.com"}, {"password", "Demo#Pass123"}, {"app_type", "1"}, {"app_name", "veltrane"}};
  const auto response = QCoro::waitFor(client.post(QStringLiteral("/login"), body));
  const QString token = QString::fromStdString(response.data->at("access_token").get<std::string>());
  auto& store = *prefs()->preferences;
  store.setBool(QStringLiteral("login"), true);
  store.setInt(QStringLiteral("user_id"), kUser);
  store.setInt(QStringLiteral("user_login_id"), 1001);
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), token);
  server_->clearRequests();
  return token;
}

std::shared_ptr<MyPreferences> PushTest::prefs() const { return reactive::Container::instance().find<MyPreferences>(); }

std::shared_ptr<MySecureStorage> PushTest::secure() const {
  return reactive::Container::instance().find<MySecureStorage>();
}

std::shared_ptr<AppRemoteMessageModelBox> PushTest::inbox() const {
  return reactive::Container::instance().find<AppRemoteMessageModelBox>();
}

std::shared_ptr<UserAlertNotificationModelBox> PushTest::alerts() const {
  return reactive::Container::instance().find<UserAlertNotificationModelBox>();
}

// The path is worked out from the inbox's name, so the program must be running when this is
// called.
QString PushTest::handoverFolder() const {
  return RemoteMessageHandover::folderFor(boxStore().folder(), inbox()->boxName());
}

}  // namespace push
