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

  if (!answer.status) {
    showPageSnackbar(QLatin1String(kFailedTitle), answer.message);
  } else if (!answer.auth) {
    showPageSnackbar(QLatin1String(kFailedTitle), QLatin1String(kNotAuthorized));
  } else if (keepServer(host, answer)) {
    isLoading = false;
    // Replacing the pages deletes this controller with its page.
    if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(createLoginPage(true));
    co_return;
  }
  isLoading = false;
}

bool ServerController::keepServer(const QString& host, const ServerModel& answer) {
  auto& store = *myPreferences->preferences;
  if (existHostName.trimmed() != host) {
    store.setString(QStringLiteral("login_name"), QString());
    store.setBool(QStringLiteral("isBiomatricEnabled"), false);
    store.setBool(QStringLiteral("isNotificationEnabled"), true);
    // The biometric password belongs to an account of the previous server.
    if (platform::isPhone()) mySecureStorage->remove(QLatin1String(MySecureStorage::kLoginPass));
  }
  store.setString(QStringLiteral("host_name"), host);
  gBaseUrl = baseUrlForHost(host);
  store.setBool(QStringLiteral("host"), true);
  store.setString(QStringLiteral("logo"), answer.logo);
  store.setString(QStringLiteral("logo_url"), answer.logoUrl);
  store.setInt(QStringLiteral("code"), answer.code);
  store.setString(QStringLiteral("company_logo_url"), answer.companyLogoUrl);
  store.setString(QStringLiteral("home_background_url"), answer.homeBackgroundUrl);
  store.setString(QStringLiteral("client_name"), answer.clientName);
  store.setString(QStringLiteral("client_site"), answer.clientSite);

  staticStorage(*myPreferences);
  registerBoxWrappers();
  try {
    openBoxes();
  } catch (const std::exception& error) {
    showPageSnackbar(QLatin1String(kFailedTitle),
                     QStringLiteral("The local store of this server could not be opened (%1).")
                         .arg(QString::fromLocal8Bit(error.what())));
    return false;
  }
  return true;
}
