#include "app/controller/server/server_controller.h"

#include <QPointer>
#include <exception>

#include "app/constants/app_global.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/repository/server/server_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "helpers/box_functions.h"
#include "helpers/locator_functions.h"
#include "helpers/static_storage_functions.h"
#include "navigation/routes.h"
#include "platform/platform.h"
#include "reactive/navigator.h"

ServerController::ServerController(std::shared_ptr<ServerRepository> serverRepository)
    : serverRepository(std::move(serverRepository)) {}

void ServerController::onInit() {
  BaseController::onInit();
  callAsyncFetch();
}

void ServerController::callAsyncFetch() {
  hostName = myPreferences->getString(QStringLiteral("host_name"));
  existHostName = hostName();
}

QCoro::Task<> ServerController::getStatus() {
  const QString host = hostName().trimmed();
  if (host.isEmpty() || isLoading()) co_return;
  isLoading = true;

  QPointer<ServerController> self(this);
  const auto repository = serverRepository;
  const ServerModel answer = co_await repository->getServer(host);
  if (!self) co_return;
  server = answer;

  bool kept = false;
  if (!answer.status) {
    showPageSnackbar(QLatin1String(kFailedTitle), answer.message);
  } else if (!answer.auth) {
    showPageSnackbar(QLatin1String(kFailedTitle), QLatin1String(kNotAuthorized));
  } else {
    kept = co_await keepServer(host, answer);
    // The page may have gone while the boxes were read.
    if (!self) co_return;
  }
  isLoading = false;
  // Replacing the pages deletes this controller with its page.
  if (kept)
    if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(createLoginPage(true));
}

QCoro::Task<bool> ServerController::keepServer(QString host, ServerModel answer) {
  // One write for the whole choice: each write waits for the disk, and a server half kept is
  // never read back.
  std::vector<std::pair<QString, platform::PreferencesStore::Value>> values;
  if (existHostName.trimmed() != host) {
    values.emplace_back(QStringLiteral("login_name"), QString());
    values.emplace_back(QStringLiteral("isBiomatricEnabled"), false);
    values.emplace_back(QStringLiteral("isNotificationEnabled"), true);
    // The biometric password belongs to an account of the previous server.
    if (platform::isPhone()) mySecureStorage->remove(QLatin1String(MySecureStorage::kLoginPass));
  }
  values.emplace_back(QStringLiteral("host_name"), host);
  values.emplace_back(QStringLiteral("host"), true);
  values.emplace_back(QStringLiteral("logo"), answer.logo);
  values.emplace_back(QStringLiteral("logo_url"), answer.logoUrl);
  values.emplace_back(QStringLiteral("code"), qint64(answer.code));
  values.emplace_back(QStringLiteral("company_logo_url"), answer.companyLogoUrl);
  values.emplace_back(QStringLiteral("home_background_url"), answer.homeBackgroundUrl);
  values.emplace_back(QStringLiteral("client_name"), answer.clientName);
  values.emplace_back(QStringLiteral("client_site"), answer.clientSite);
  // The frame owns its copies of the host and the answer, and the preferences and the box store
  // live for the program; the page (and this controller) may go while the disk works.
  QPointer<ServerController> self(this);
  const std::shared_ptr<MyPreferences> preferences = myPreferences;
  if (!co_await preferences->preferences->setValuesInBackground(std::move(values))) {
    if (self)
      showPageSnackbar(QLatin1String(kFailedTitle),
                       QStringLiteral("The chosen server could not be kept on this device."));
    co_return false;
  }
  gBaseUrl = baseUrlForHost(host);

  staticStorage(*preferences);
  registerBoxWrappers();
  QString failure;
  try {
    co_await openBoxesInBackground();
  } catch (const std::exception& error) {
    failure = QString::fromLocal8Bit(error.what());
  }
  if (failure.isNull()) co_return true;
  if (self)
    showPageSnackbar(QLatin1String(kFailedTitle),
                     QStringLiteral("The local store of this server could not be opened (%1).").arg(failure));
  co_return false;
}
