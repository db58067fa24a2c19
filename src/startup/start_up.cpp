/*
 * Prepares the process before its first window: settings and stores first, then the objects built
 * on them. The order matters, because the version gate may clear the preferences before any
 * wrapper reads them, and box adapters are registered before boxes are opened. The gate and the
 * wrappers share the same two store objects. Failures are thrown to the caller, which leaves the
 * later steps undone.
 */
#include "startup/start_up.h"

#include <QFile>
#include <QStringList>

#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "helpers/locator_functions.h"
#include "helpers/my_http.h"
#include "helpers/picture_decoder.h"
#include "helpers/register_box_adapters.h"
#include "helpers/static_storage_functions.h"
#include "notification/push_message_background_handler.h"
#include "platform/launcher_badge.h"
#include "platform/platform.h"
#include "platform/preferences_store.h"
#include "platform/private_file.h"
#include "platform/push_client.h"
#include "platform/secure_store.h"
#include "reactive/container.h"
#include "startup/theme_start_up.h"

// 2.4.16 gives 200000 + 4000 + 16 = 204016. Comparing totals orders versions correctly while the
// second part stays below 100 and the third below 1000.
qint64 getExtendedVersionNumber(const QString& version) {
  const QStringList parts = version.split(QLatin1Char('.'));
  static constexpr qint64 kWeights[] = {100000, 1000, 1};
  qint64 total = 0;
  for (int i = 0; i < 3 && i < parts.size(); ++i) total += parts[i].toLongLong() * kWeights[i];
  return total;
}

namespace {

// A stored version lower than ours clears the preferences and the access token; the
// password kept for biometric re-login and the box files stay.
void runVersionGate(platform::PreferencesStore& preferences, platform::SecureStore& secure) {
  // With no stored version the total is 0, so a first run goes through the clearing as well.
  const QString last = preferences.getString(QStringLiteral("appVersionLast")).value_or(QStringLiteral("0.0.0"));
  if (getExtendedVersionNumber(last) >= getExtendedVersionNumber(QLatin1String(kAppVersion))) return;
  // Throwing here leaves the token and the stored version as they were.
  if (!preferences.clear()) throw std::runtime_error("The preferences could not be written.");
  secure.remove(QLatin1String(MySecureStorage::kAccessToken));
  // Written last, since clearing the preferences would wipe it. Later starts of the same version
  // then return early.
  preferences.setString(QStringLiteral("appVersionLast"), QLatin1String(kAppVersion));
}

}  // namespace

void startPushMessaging() {
  auto& container = reactive::Container::instance();
  const auto client = container.findIfRegistered<platform::PushClient>();
  // Having no push client is a normal case, not a failure.
  if (!client) return;
  const auto badge = container.findIfRegistered<platform::LauncherBadge>();
  // The handler runs apart from this program and shares nothing with it but the badge.
  client->setBackgroundHandler(
      [badge](const platform::PushMessage& message) { _pushMessageBackgroundHandler(message, badge); });
  client->requestPermission();
}

void startUp() {
  auto& container = reactive::Container::instance();
  // The process-wide HTTP settings exist before any client.
  MyHttpSettings::global();
  PictureDecoder::allowWholePictures();
  if (platform::isPhone()) startPushMessaging();

  auto preferences = std::make_shared<platform::PreferencesStore>();
  auto secure = std::make_shared<platform::SecureStore>();
  if (platform::isDesktop()) runVersionGate(*preferences, *secure);

  // The lambda holds a share of the store, which keeps it alive after this function returns.
  container.lazyPut<MyPreferences>([preferences] { return std::make_shared<MyPreferences>(preferences); }, true);
  container.lazyPut<MySecureStorage>([secure] { return std::make_shared<MySecureStorage>(secure); }, true);

  registerBoxWrappers();

  auto store = std::make_shared<boxstore::BoxStore>();
  container.put(store, true);
  // The adapters must be known before openBoxes and openSettingsBox below.
  registerBoxAdapters(*store);
  if (!platform::ensurePrivateDir(store->folder()))
    throw std::runtime_error("The folder " + store->folder().toStdString() + " could not be created.");

  // Any chosen server gets its boxes, code 0 included: no wrapper is left unopened.
  const auto myPreferences = container.find<MyPreferences>();
  // Either setting is enough: host set with code 0 opens the boxes, and so does a nonzero code
  // alone. With neither, they stay closed.
  if (myPreferences->getBool(QStringLiteral("host")) || myPreferences->getInt(QStringLiteral("code")) != 0) openBoxes();

  staticStorage(*myPreferences);
  // The settings box is opened whether or not a server is chosen.
  startThemeAndLocale(openSettingsBox());
}

void setOptimalDisplayMode() { startOptimalDisplayModeOnPhone(); }
