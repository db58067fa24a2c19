#include "notification/push_message_background_handler.h"

#include <QLoggingCategory>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/shared/my_preferences.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "helpers/register_box_adapters.h"
#include "notification/inbox_message.h"
#include "notification/remote_message_handover.h"
#include "platform/launcher_badge.h"
#include "platform/platform.h"
#include "platform/preferences_store.h"
#include "platform/private_file.h"

namespace {
Q_LOGGING_CATEGORY(lcBackground, "veltrane.push")
}  // namespace

void _pushMessageBackgroundHandler(const platform::PushMessage& message,
                                   const std::shared_ptr<platform::LauncherBadge>& launcherBadge) {
  // This context's own store on the start-up folder, with the inbox adapters only.
  boxstore::BoxStore store;
  registerRemoteMessageAdapters(store);
  const auto preferences = std::make_shared<MyPreferences>(std::make_shared<platform::PreferencesStore>());
  // Names the box only; the box is opened in this context's own store below.
  const AppRemoteMessageModelBox names(preferences);
  const QString boxName = names.boxName();
  const qint64 userId = preferences->getInt(QStringLiteral("user_id"));
  const auto inboxMessage = inboxMessageOf(message);

  std::optional<int> unViewed;
  try {
    if (!platform::ensurePrivateDir(store.folder())) throw boxstore::BoxError(QStringLiteral("no box folder"));
    // Opening takes the box's lock: it fails while the main program holds the inbox.
    const auto box = store.openBox(boxName);
    AppRemoteMessageModelBox::addTo(*box, userId, inboxMessage);
    unViewed = AppRemoteMessageModelBox::unViewedCountOf(AppRemoteMessageModelBox::messagesOf(*box, userId));
  } catch (const boxstore::BoxError& error) {
    qCInfo(lcBackground) << "Inbox not available here (" << error.message() << "); handing the message over";
    RemoteMessageHandover::write(RemoteMessageHandover::folderFor(store.folder(), boxName), *inboxMessage);
  }
  store.closeAll();

  if (platform::isPhone() && unViewed && launcherBadge && launcherBadge->isSupported())
    launcherBadge->setCount(*unViewed);
}
