/*
 * Follows a push message from the platform to the screen, with fakes at the platform's edge. A
 * test hands a message to the fake client, runs the event loop until the inbox, the navigator or
 * the badge shows the effect, and then checks what else did or did not change. The fakes must be
 * in the container before push messaging starts, and a test that counts server requests starts
 * from the log startAtHome() has cleared. Notification ids decide what counts as a duplicate,
 * message ids only tell which copy was kept.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/app/app.h"
#include "app/ui/widget/three_dot_animation.h"
#include "box_writes.h"
#include "boxstore/box_store.h"
#include "navigation/routes.h"
#include "notification/notification.h"
#include "notification/push_message_background_handler.h"
#include "platform/fake_app_lifecycle.h"
#include "platform/fake_launcher_badge.h"
#include "platform/fake_push_client.h"
#include "platform/platform.h"
#include "platform/private_file.h"
#include "push_fixture.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "startup/start_up.h"

namespace push {
namespace {

// The phone form with the platform's push client, lifecycle and badge replaced by fakes.
class PushEntry : public PushTest {
 protected:
  // The base set-up comes first because it starts the server that signIn() posts to and fills the
  // container that the fakes go into.
  void SetUp() override {
    PushTest::SetUp();
    signIn();
    registerFakes();
  }
  // The fixture keeps its own pointer to each fake, so a test drives the same object the program
  // finds in the container. They are registered before startPushMessaging(), which would otherwise
  // not attach its handlers to them.
  void registerFakes() {
    auto& container = reactive::Container::instance();
    pushClient = std::make_shared<platform::FakePushClient>();
    lifecycle = std::make_shared<platform::FakeAppLifecycle>();
    badge = std::make_shared<platform::FakeLauncherBadge>();
    container.put<platform::PushClient>(pushClient, true);
    container.put<platform::AppLifecycle>(lifecycle, true);
    container.put<platform::LauncherBadge>(badge, true);
    // As start-up does when the platform's client is there.
    startPushMessaging();
  }
  // Shows the entry screen as the phone's home and waits until it has routed to the home router.
  void startAtHome() {
    // The entry screen synchronises the alerts on its way home, so the log is cleared after the
    // routing. Later counts then begin at 0: the first resume makes it 1, the second 2.
    navigator().push(new NotificationNav);
    ASSERT_TRUE(waitUntil([&] { return navigator().current()->objectName() != QLatin1String("NotificationNav"); }));
    server().clearRequests();
  }
  // Null means that no message with this id was kept, which is also how the tests see that a
  // duplicate was dropped.
  std::shared_ptr<AppRemoteMessageModel> stored(const QString& id) const {
    for (const auto& m : inbox()->getList())
      if (m->messageId == id) return m;
    return nullptr;
  }
  // Handed-over messages waiting in the folder.
  QStringList handedOver() const {
    // The pattern must match the end of the name, so a file set aside as
    // "0-junk.message.unreadable-…" no longer counts as waiting.
    return QDir(handoverFolder()).entryList({QStringLiteral("*.message")}, QDir::Files);
  }

  // Made together with the fixture object, so the phone form is already in force when SetUp()
  // starts the program.
  platform::PlatformOverride phone{true};
  std::shared_ptr<platform::FakePushClient> pushClient;
  std::shared_ptr<platform::FakeAppLifecycle> lifecycle;
  std::shared_ptr<platform::FakeLauncherBadge> badge;
};

TEST_F(PushEntry, ATappedAlertThatStartedTheProgramOpensTheNotificationViewFocused) {
  // Has to be set before the entry screen is pushed, since that screen asks for it while it
  // decides where to go. Type "1" leads to tab 1.
  pushClient->pendingInitialMessage = push(QStringLiteral("m-1"), QStringLiteral("501"), QStringLiteral("1"));
  auto* entry = new NotificationNav;
  navigator().push(entry);
  EXPECT_TRUE(entry->findChild<ThreeDotAnimation*>()) << "loading dots while it routes";

  ASSERT_TRUE(waitUntil([&] { return navigator().depth() == 2; }));
  const reactive::Page* view = navigator().current();
  EXPECT_EQ(view->objectName(), "NotificationView");
  EXPECT_EQ(view->property("tab").toInt(), 1);
  EXPECT_EQ(view->property("from_forground_notification"), QVariant(false));
  EXPECT_EQ(navigator().pages().first(), entry) << "the entry screen stays below";

  const auto message = stored(QStringLiteral("m-1"));
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->isFocused);
  EXPECT_FALSE(message->isViewed);
  EXPECT_EQ(message->title, "Pump alarm");
  // The four entries are those push() fills in: type, notification id, user id and creation time.
  EXPECT_EQ(message->data.size(), 4u);
  EXPECT_TRUE(alertRequests().empty());
}

TEST_F(PushEntry, WithoutAMessageItSynchronisesTheAlertsThenShowsTheHomeRouter) {
  // Takes the number of alert requests at each change of page. The first entry belongs to the
  // entry screen appearing (0 requests), the second to the home router replacing it (1 request),
  // so the order of the two steps can be read from the numbers.
  std::vector<size_t> requestsWhenRouted;
  QObject::connect(&navigator(), &reactive::Navigator::currentChanged, &navigator(),
                   [&](reactive::Page*) { requestsWhenRouted.push_back(alertRequests().size()); });
  navigator().push(new NotificationNav);
  ASSERT_TRUE(waitUntil([&] { return requestsWhenRouted.size() == 2u; }));

  EXPECT_EQ(requestsWhenRouted, (std::vector<size_t>{0, 1})) << "synchronised before the home router shows";
  EXPECT_EQ(navigator().depth(), 1);
  std::unique_ptr<reactive::Page> expected(createHomeRouterPage());
  EXPECT_EQ(navigator().current()->objectName(), expected->objectName());
  // The inbox was emptied in the set-up, so these four are the demo user's alerts, brought by the
  // synchronisation.
  EXPECT_EQ(inbox()->getList().size(), 4);
}

TEST_F(PushEntry, AFailedSynchronisationStillLeadsToTheHomeRouter) {
  // The wait inside startAtHome() is the real check here: it runs out if the failed request keeps
  // the entry screen from routing.
  standin::Fault fault;
  fault.status = 500;
  server().setFault("GET", "/user-alert-notification", fault);
  startAtHome();
  EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(PushEntry, ForegroundMessagesAreStoredOnlyAndOpenedOnesOpenTheirTab) {
  startAtHome();
  const int before = inbox()->getList().size();

  // Without a title push() leaves the body out too, and both are stored as empty strings.
  pushClient->deliverForeground(push(QStringLiteral("r-1"), QStringLiteral("900"), QStringLiteral("2"), std::nullopt));
  ASSERT_TRUE(waitUntil([&] { return stored(QStringLiteral("r-1")) != nullptr; }));
  EXPECT_EQ(navigator().depth(), 1) << "nothing opens for a foreground message";
  EXPECT_EQ(stored(QStringLiteral("r-1"))->title, "");
  EXPECT_EQ(stored(QStringLiteral("r-1"))->body, "");
  EXPECT_FALSE(stored(QStringLiteral("r-1"))->isFocused);

  // The same report again under a new message id, now tapped: kept once, but it opens.
  pushClient->deliverOpened(push(QStringLiteral("r-2"), QStringLiteral("900"), QStringLiteral("2")));
  ASSERT_TRUE(waitUntil([&] { return navigator().depth() == 2; }));
  EXPECT_EQ(navigator().current()->property("tab").toInt(), 2);
  EXPECT_EQ(navigator().current()->property("from_forground_notification"), QVariant(true));
  // Both messages carry notification id 900, so the list grows by one. The first copy, r-1, stays,
  // and the tap on r-2 does not focus it.
  EXPECT_EQ(inbox()->getList().size(), before + 1);
  EXPECT_FALSE(stored(QStringLiteral("r-2")));
  EXPECT_FALSE(stored(QStringLiteral("r-1"))->isFocused);

  // A new tapped message is focused; another type opens nothing.
  pushClient->deliverOpened(push(QStringLiteral("a-1"), QStringLiteral("901"), QStringLiteral("1")));
  ASSERT_TRUE(waitUntil([&] { return navigator().depth() == 3; }));
  EXPECT_TRUE(stored(QStringLiteral("a-1"))->isFocused);
  pushClient->deliverOpened(push(QStringLiteral("x-1"), QStringLiteral("902"), QStringLiteral("7")));
  // Nothing opens for type 7, so the stored message is the sign that it has been handled. Checking
  // the depth without this wait would pass before anything had happened.
  ASSERT_TRUE(waitUntil([&] { return stored(QStringLiteral("x-1")) != nullptr; }));
  EXPECT_EQ(navigator().depth(), 3);
}

TEST_F(PushEntry, AnotherEntryScreenAddsNoSecondSubscription) {
  startAtHome();
  startAtHome();
  // Each entry screen was replaced by its own home router, which gives two pages. One tap must add
  // exactly one view, 2 + 1 = 3; the wait accepts more so that a second view fails the exact check
  // below.
  ASSERT_EQ(navigator().depth(), 2);
  pushClient->deliverOpened(push(QStringLiteral("a-1"), QStringLiteral("901"), QStringLiteral("1")));
  ASSERT_TRUE(waitUntil([&] { return navigator().depth() >= 3; }));
  EXPECT_EQ(navigator().depth(), 3);
}

TEST_F(PushEntry, BackgroundMessagesWhileTheInboxIsHeldAreHandedOverAndTakenInOnResume) {
  startAtHome();
  ASSERT_TRUE(inbox()->isOpen());
  // The size is kept for comparison after the deliveries: a record written to the inbox by the
  // handler would change the file.
  const qint64 fileSize = QFileInfo(QDir(boxStore().folder()).filePath(inbox()->boxName().toLower() + ".box")).size();

  for (int i = 1; i <= 3; ++i)
    ASSERT_TRUE(pushClient->deliverBackground(push(QStringLiteral("bg-%1").arg(i), QString::number(700 + i), "1")));
  EXPECT_FALSE(stored(QStringLiteral("bg-1"))) << "the held inbox is not written by the handler";
  EXPECT_EQ(QFileInfo(QDir(boxStore().folder()).filePath(inbox()->boxName().toLower() + ".box")).size(), fileSize);
  const QStringList files = handedOver();
  ASSERT_EQ(files.size(), 3);
  for (const QString& file : files)
    EXPECT_TRUE(platform::isPrivateFile(QDir(handoverFolder()).filePath(file))) << file.toStdString();
  // Three files follow that carry the right ending but cannot be taken in, each for a different
  // reason. They must not keep the three good messages from arriving.
  QFile junk(QDir(handoverFolder()).filePath("0-junk.message"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a message");
  junk.close();
  QFile deep(QDir(handoverFolder()).filePath("0-deep.message"));
  ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
  // The 600 opening and 600 closing brackets balance, so this is well-formed JSON and only its
  // depth stands in the way.
  deep.write(R"({"title":"t","body":"b","messageId":"deep","data":{"x":)" + QByteArray(600, '[') +
             QByteArray(600, ']') + "}}");
  deep.close();
  QFile flag(QDir(handoverFolder()).filePath("0-flag.message"));
  ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
  flag.write(R"({"title":"t","body":"b","messageId":"flag","data":{},"isViewed":"yes"})");
  flag.close();

  lifecycle->resume();
  ASSERT_TRUE(waitUntil([&] { return stored(QStringLiteral("bg-3")) != nullptr; }));
  EXPECT_TRUE(stored(QStringLiteral("bg-1")));
  EXPECT_TRUE(stored(QStringLiteral("bg-2")));
  EXPECT_TRUE(handedOver().isEmpty());
  EXPECT_EQ(QDir(handoverFolder()).entryList({QStringLiteral("0-junk.message.unreadable-*")}, QDir::Files).size(), 1)
      << "an unreadable file is kept aside, not deleted";
  EXPECT_EQ(QDir(handoverFolder()).entryList({QStringLiteral("0-deep.message.unreadable-*")}, QDir::Files).size(), 1)
      << "so is one nested deeper than a box can hold";
  EXPECT_EQ(QDir(handoverFolder()).entryList({QStringLiteral("0-flag.message.unreadable-*")}, QDir::Files).size(), 1)
      << "and one whose flag is not true or false";
  ASSERT_TRUE(waitUntil([&] { return alertRequests().size() == 1u; }));  // and the alerts are synchronised
  ASSERT_TRUE(waitUntil([&] { return badge->count == inbox()->unViewedCount(); }));

  // A message that comes while the program goes on is taken at the next resume.
  pushClient->deliverBackground(push(QStringLiteral("bg-4"), QStringLiteral("704"), QStringLiteral("1")));
  pushClient->deliverBackground(push(QStringLiteral("bg-5"), QStringLiteral("704"), QStringLiteral("1")));
  lifecycle->resume();
  ASSERT_TRUE(waitUntil([&] { return stored(QStringLiteral("bg-4")) != nullptr; }));
  EXPECT_FALSE(stored(QStringLiteral("bg-5"))) << "a duplicate notification id is kept once";
  // The resume's synchronisation ends by setting the badge.
  badge->count.reset();
  ASSERT_TRUE(waitUntil([&] { return badge->count.has_value(); }));
  EXPECT_EQ(alertRequests().size(), 2u);
}

// A Sync with messages arriving in the turn after one of its writes, a row for each write:
// pushed to the foreground and handed over by the background handler, each of an alert the Sync
// brings too and of a report (which no synchronisation brings back). When all is done every
// one is listed once, and the alert box holds no alert the inbox lacks.
TEST_F(PushEntry, MessagesArrivingAtAnyWriteOfSyncAreListedOnce) {
  // The alerts are seeded before the program goes home, so its first synchronisation already
  // brings all of them: the demo user's 4 and 36 more, 40 in all.
  server().seedAlerts(kSeededForPieces);
  writeInSmallPieces();
  startAtHome();
  auto& container = reactive::Container::instance();
  const auto controller = container.find<NotificationController>();
  const auto gate = container.find<AlertRepository>()->syncProgress;
  int writes = 0;
  {
    // A trial run counts the writes to both boxes in one Sync, which fixes the number of rows
    // below. The watcher ends with this block and does not count into them.
    BoxWrites counting;
    counting.watch(inbox()->box());
    counting.watch(alerts()->box());
    ASSERT_FALSE(run(controller->syncNotifications()).otherError);
    writes = counting.count();
  }
  // Guards against a test that checks next to nothing: if the fills were not cut into pieces,
  // there would be few moments at which to interrupt them.
  ASSERT_GT(writes, 5);
  QList<qint64> alertIds = inbox()->getLocalNotificationIds();
  std::sort(alertIds.begin(), alertIds.end());
  ASSERT_EQ(alertIds.size(), 4 + kSeededForPieces);

  for (int at = 1; at <= writes; ++at) {
    SCOPED_TRACE("messages after write " + std::to_string(at) + " of " + std::to_string(writes));
    // Every row has report ids of its own, above those of the alerts. Row 3 uses 90003 and 95003,
    // so a report left from another row would show up in the comparison.
    const qint64 pushedReport = 90000 + at;
    const qint64 handedReport = 95000 + at;
    const QString row = QString::number(at);
    bool arrived = false;
    BoxWrites arrivals([&](int write) {
      if (write != at) return;
      // A timer of zero runs in a later turn of the event loop, so the messages come after the
      // write has returned and not from inside its notification.
      QTimer::singleShot(0, pushClient.get(), [&] {
        // The first alert is in the inbox's first write, the last in its last one.
        pushClient->deliverForeground(push("pr-" + row, QString::number(pushedReport), "2"));
        pushClient->deliverForeground(push("pa-" + row, QString::number(alertIds.last()), "1"));
        pushClient->deliverBackground(push("hr-" + row, QString::number(handedReport), "2"));
        pushClient->deliverBackground(push("ha-" + row, QString::number(alertIds.first()), "1"));
        lifecycle->resume();
        arrived = true;
      });
    });
    arrivals.watch(inbox()->box());
    arrivals.watch(alerts()->box());
    ASSERT_FALSE(run(controller->syncNotifications()).otherError);
    // All three conditions are needed. After the last write the timer may fire when the Sync has
    // already ended, the resume starts a synchronisation of its own, and the handed-over files are
    // taken in separately.
    ASSERT_TRUE(waitUntil([&] { return arrived && !gate->isBusy() && handedOver().isEmpty(); }));

    // Comparing whole sorted lists catches both a lost message and one listed twice. The two
    // reports go at the end in rising order, so this list needs no sorting. Reports of earlier
    // rows are not expected, since a Sync does not bring them back.
    QList<qint64> expected = alertIds;
    expected << pushedReport << handedReport;
    QList<qint64> listed = inbox()->getLocalNotificationIds();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    for (const auto& alert : alerts()->getList())
      EXPECT_TRUE(listed.contains(alert->notificationAlertId)) << alert->notificationAlertId << " is not in the inbox";
    // Stops at the first failing row, because later rows would start from its inbox.
    if (HasFailure()) return;
  }
}

TEST_F(PushEntry, StartUpSetsTheBackgroundHandlerAndTheWindowEntersThroughTheEntryScreen) {
  // SetUp() has already run the messaging step against this fake, so the single permission request
  // and the handler are there before the window is made.
  EXPECT_EQ(pushClient->permissionRequests, 1);
  EXPECT_TRUE(pushClient->backgroundHandler);

  App app;
  EXPECT_EQ(app.homePage()->objectName(), "NotificationNav");
  ASSERT_TRUE(waitUntil([&] { return app.navigator().current()->objectName() != QLatin1String("NotificationNav"); }));
  EXPECT_EQ(app.navigator().depth(), 1) << "the home router replaced the entry screen";
}

TEST_F(PushEntry, WithTheProgramEndedTheHandlerAddsToTheInboxItself) {
  // Ending the program closes the boxes and empties the container. The handler therefore finds the
  // inbox free, and gets its badge as an argument.
  stopProgram();
  auto freeBadge = std::make_shared<platform::FakeLauncherBadge>();
  _pushMessageBackgroundHandler(push(QStringLiteral("bg-1"), QStringLiteral("801"), QStringLiteral("1")), freeBadge);
  _pushMessageBackgroundHandler(push(QStringLiteral("bg-2"), QStringLiteral("801"), QStringLiteral("1")), freeBadge);
  _pushMessageBackgroundHandler(push(QStringLiteral("bg-3"), QStringLiteral("802"), QStringLiteral("2")), freeBadge);
  // Three messages but two notification ids, 801 twice and 802 once, so two unviewed messages
  // remain.
  EXPECT_EQ(freeBadge->count, 2);

  // The inbox is opened again from its file, which shows that the handler's additions were written
  // to disk.
  startProgram();
  EXPECT_TRUE(stored(QStringLiteral("bg-1")));
  EXPECT_FALSE(stored(QStringLiteral("bg-2")));
  EXPECT_TRUE(stored(QStringLiteral("bg-3")));
  EXPECT_TRUE(handedOver().isEmpty());
}

}  // namespace
}  // namespace push
