#include "notification/notification.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/controller/detached_task.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/ui/widget/three_dot_animation.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "notification/inbox_message.h"
#include "notification/remote_message_handover.h"
#include "platform/app_lifecycle.h"
#include "platform/push_client.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

namespace {

Q_LOGGING_CATEGORY(lcPush, "veltrane.push")

std::shared_ptr<AppRemoteMessageModelBox> inbox() {
  return reactive::Container::instance().find<AppRemoteMessageModelBox>();
}

QString handoverFolder(const AppRemoteMessageModelBox& box) {
  return RemoteMessageHandover::folderFor(boxStore().folder(), box.boxName());
}

constexpr const char* kStateName = "NotificationNavState";

// The entry screen's state. It lives as long as the push client it listens to, beyond the
// screen itself: the subscriptions stay for the whole process, made once however often an
// entry screen is built.
class NotificationNavState : public QObject {
 public:
  NotificationNavState(platform::PushClient* pushClient, platform::AppLifecycle* lifecycle, QObject* parent)
      : QObject(parent),
        pushClient_(pushClient),
        lifecycle_(lifecycle),
        alertRepository_(reactive::Container::instance().find<AlertRepository>()) {
    setObjectName(QLatin1String(kStateName));
    if (lifecycle_)
      connect(lifecycle_, &platform::AppLifecycle::resumed, this,
              [this] { didChangeAppLifecycleState(Qt::ApplicationActive); });
    _foregroundRemoteMessage();
    _foregroundMiniRemoteMessage();
  }

  // The state of the entry screens of `owner`: the one made before, or a new one.
  static NotificationNavState* of(QObject* owner, platform::PushClient* pushClient, platform::AppLifecycle* lifecycle) {
    if (QObject* made = owner->findChild<QObject*>(QLatin1String(kStateName), Qt::FindDirectChildrenOnly))
      return static_cast<NotificationNavState*>(made);
    return new NotificationNavState(pushClient, lifecycle, owner);
  }

  // Routes from `page`, once it is on the navigator.
  void enter(NotificationNav* page) {
    page_ = page;
    takeHandedOverMessages();
    QTimer::singleShot(0, this, [this] { startDetached(_storeRemoteMessage()); });
  }

 private:
  QCoro::Task<> _storeRemoteMessage() {
    QPointer<NotificationNavState> self(this);
    std::optional<platform::PushMessage> initial = pushClient_ ? pushClient_->initialMessage() : std::nullopt;
    if (initial) {
      co_await _navigate(*initial, false, false);
      co_return;
    }
    const auto repository = alertRepository_;
    try {
      co_await repository->getNotificationFromServer();
    } catch (const std::exception& error) {
      // Without the server the user still gets past the entry screen.
      qCWarning(lcPush) << "Alert synchronisation at start failed:" << error.what();
    }
    if (!self) co_return;
    reactive::Navigator* navigator = appNavigator();
    // Only while the entry screen is on show: a sign-out meanwhile has shown its own page.
    if (navigator && page_ && navigator->current() == page_) navigator->replace(createHomeRouterPage());
  }

  void _foregroundRemoteMessage() {
    if (!pushClient_) return;
    connect(pushClient_, &platform::PushClient::foregroundMessage, this,
            [this](const platform::PushMessage& message) { startDetached(_navigate(message, true, true)); });
  }

  void _foregroundMiniRemoteMessage() {
    if (!pushClient_) return;
    connect(pushClient_, &platform::PushClient::messageOpened, this,
            [this](const platform::PushMessage& message) { startDetached(_navigate(message, true, false)); });
  }

  QCoro::Task<> _navigate(platform::PushMessage message, bool fromForeground, bool storeOnly) {
    QPointer<NotificationNavState> self(this);
    const auto box = inbox();
    const auto gate = alertRepository_->syncProgress;
    const auto inboxMessage = inboxMessageOf(message);
    // An opened message is stored focused, when it is no copy of one the inbox holds.
    inboxMessage->isFocused = !storeOnly;
    // Kept from its arrival, as the hand-over keeps it: a quit before its turn leaves it to the
    // next start's drain.
    const QString folder = handoverFolder(*box);
    const QString kept = RemoteMessageHandover::write(folder, *inboxMessage, gate->arrive());
    {
      // After any flow that rewrites the inbox: one stored in mid-Sync was lost or listed twice.
      // This frame holds the inbox, the gate and the message. No server chosen yet: its file waits
      // for the inbox that opens later.
      const AlertSyncProgress::Turn turn = co_await gate->enterToWrite();
      if (box->isOpen()) {
        // Its own file and those before it: one that came later waits its own turn, behind a Sync
        // that would drop it from the inbox.
        if (!kept.isEmpty()) co_await RemoteMessageHandover::drainInto(box, folder, kept);
        else co_await box->addData(inboxMessage);
      }
    }
    // The state lives as long as the push client; gone, the program is ending.
    if (storeOnly || !self) co_return;
    bool ok = false;
    const int type = message.data.value(QStringLiteral("notification_type")).trimmed().toInt(&ok);
    if (!ok || (type != 1 && type != 2)) co_return;
    if (reactive::Navigator* navigator = appNavigator()) navigator->push(makeNotificationView(type, fromForeground));
  }

  void didChangeAppLifecycleState(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) return;
    takeHandedOverMessages();
    startDetached(alertRepository_->getNotificationFromServer());
  }

  // Messages the background handler could not add while this program held the inbox, and those a
  // quit kept from their turn: the ones there now, at their turn at the gate.
  void takeHandedOverMessages() {
    const auto box = inbox();
    if (!box->isOpen()) return;
    const QString folder = handoverFolder(*box);
    if (const auto newest = RemoteMessageHandover::newest(folder))
      startDetached(drain(box, alertRepository_->syncProgress, folder, *newest));
  }
  // At its turn at the gate, as every writer of the inbox. The frame holds the inbox and the gate.
  static QCoro::Task<> drain(std::shared_ptr<AppRemoteMessageModelBox> box, std::shared_ptr<AlertSyncProgress> gate,
                             QString folder, QString through) {
    const AlertSyncProgress::Turn turn = co_await gate->enterToWrite();
    if (box->isOpen()) co_await RemoteMessageHandover::drainInto(box, folder, through);
  }

  QPointer<NotificationNav> page_;
  // Parents of this state (when present), so alive as long as it is.
  QPointer<platform::PushClient> pushClient_;
  QPointer<platform::AppLifecycle> lifecycle_;
  std::shared_ptr<AlertRepository> alertRepository_;
};

}  // namespace

NotificationNav::NotificationNav(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QStringLiteral("NotificationNav"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ThreeDotAnimation(this), 0, Qt::AlignCenter);

  // The container keeps the push client and the lifecycle for the whole run; the state goes
  // with the first of them (with this screen when there is neither).
  auto& container = reactive::Container::instance();
  platform::PushClient* pushClient = container.findIfRegistered<platform::PushClient>().get();
  platform::AppLifecycle* lifecycle = container.findIfRegistered<platform::AppLifecycle>().get();
  QObject* owner = pushClient  ? static_cast<QObject*>(pushClient)
                   : lifecycle ? static_cast<QObject*>(lifecycle)
                               : static_cast<QObject*>(this);
  NotificationNavState::of(owner, pushClient, lifecycle)->enter(this);
}
