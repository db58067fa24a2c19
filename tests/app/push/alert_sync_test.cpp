#include <algorithm>
#include <functional>
#include <optional>

#include <QPromise>
#include <qcoro/qcorofuture.h>

#include <nlohmann/json.hpp>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/shared/json_fields.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/repository/alert/pending_inbox_writes.h"
#include "app/data/shared/arrival_files.h"
#include "boxstore/box_store.h"
#include "boxstore/box.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "platform/fake_launcher_badge.h"
#include "platform/platform.h"
#include "push_fixture.h"
#include "reactive/container.h"
#include "write_failing_box.h"

namespace push {
namespace {

using Alert = AlertRepository::Alert;

// Signs in before each test, so a request has a token and a user to ask for. The helpers read the
// boxes back and build the smallest alerts the tests need.
class AlertSync : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    token_ = signIn();
  }
  // Looked up in the container on each call, so a test that restarts the program does not go on
  // with a pointer taken before the restart.
  std::shared_ptr<AlertRepository> repository() { return reactive::Container::instance().find<AlertRepository>(); }
  // Walks the key and value pairs in order. A value that is not text gives a null string, just as
  // a missing key does, so comparing with the expected text fails in both cases.
  static QString dataText(const AppRemoteMessageModel& m, const char* key) {
    for (const auto& [k, v] : m.data)
      if (k.toText() == QLatin1String(key)) return v.kind() == boxstore::Value::Kind::Text ? v.toText() : QString();
    return {};
  }
  // The message keeps its notification id as text, so the number is turned into text before
  // comparing. Gives the first match, or null when the inbox lists none; callers assert on the
  // pointer before using it.
  std::shared_ptr<AppRemoteMessageModel> inboxMessage(qint64 notificationId) {
    for (const auto& m : inbox()->getList())
      if (dataText(*m, "notification_id") == QString::number(notificationId)) return m;
    return nullptr;
  }
  // Sets just the id and the owner, which is what the choice of the highest id depends on. The
  // other fields keep the model's defaults.
  static Alert alert(qint64 id, qint64 userId) {
    auto a = std::make_shared<UserAlertNotificationListModel>();
    a->notificationAlertId = id;
    a->userId = userId;
    return a;
  }
  std::shared_ptr<NotificationController> controller() {
    return reactive::Container::instance().find<NotificationController>();
  }
  // A Sync the disk refuses from its first write, then a restart: the boxes kept what they held,
  // and the mark left for the start to finish it.
  void leaveASyncUnfinished() {
    // One disk serves both boxes, so its write count and its point of failure cover the two
    // together, whichever box the Sync writes first.
    auto disk = std::make_shared<WriteFailingBox::Disk>();
    WriteFailingBox::install(*inbox(), disk);
    WriteFailingBox::install(*alerts(), disk);
    disk->failFrom = 1;
    // The outcome is dropped because this Sync is meant to fail.
    run(controller()->syncNotifications());
    // Shows that the Sync got as far as writing. Without a refused write there would be nothing to
    // finish after the restart, and the callers would test an ordinary start.
    ASSERT_GE(disk->writes, 1);
    stopProgram();
    startProgram();
  }
  // Every alert of the server once in the inbox, and in the alert box when `alertBoxToo`.
  void expectEveryAlertOnce(const QList<qint64>& expected, bool alertBoxToo = true) {
    QList<qint64> shown = inbox()->getLocalNotificationIds();
    // The inbox lists by creation time, so the ids are sorted before comparing. Duplicates stay in
    // the list, so an alert held twice fails the comparison as surely as a missing one.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "the inbox";
    if (!alertBoxToo) return;
    QList<qint64> stored;
    // The alert box lists the highest id first; prepending turns that into ascending order without
    // sorting, so a wrong order in the box shows as well.
    for (const auto& a : alerts()->getList()) stored.prepend(a->notificationAlertId);
    EXPECT_EQ(stored, expected) << "the alert box";
  }
  // The ids in ascending order, as expectEveryAlertOnce compares them: the four alerts the server
  // starts with, then the seeded ones from 2001. With `seeded` 2 the list is 1001 to 1004, 2001,
  // 2002.
  static QList<qint64> demoAlertsAnd(int seeded) {
    QList<qint64> ids{1001, 1002, 1003, 1004};
    for (qint64 id = 2001; id < 2001 + seeded; ++id) ids.append(id);
    return ids;
  }
  // Counts downloads alone, since updates are posted to the same log of alert requests.
  static std::size_t gets(const std::vector<standin::LoggedRequest>& requests) {
    return std::size_t(
        std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }));
  }
  QString token_;
};

// Counts the end of a task, however it ends.
QCoro::Task<> counted(QCoro::Task<> task, std::shared_ptr<int> ended) {
  // The exception is swallowed so that the count also grows when the task fails; a test polling
  // for the end would otherwise wait until its time ran out. The counter is shared because a
  // detached task may still run after the test body has returned.
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
  }
  ++*ended;
}

TEST_F(AlertSync, StoresTheNewAlertsAndCopiesThemIntoTheInbox) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);

  auto requests = alertRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // Empty boxes ask from 0. The first parameter stays 0 for a whole list and carries an id only
  // when a single alert is fetched.
  EXPECT_EQ(requests[0].query, "notification_alert_id=0&sync_notification_alert_id=0&per_page=10000");
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + token_.toStdString());

  const auto stored = alerts()->getIterable();
  ASSERT_EQ(stored.size(), 4);
  // getIterable runs by ascending id, the reverse of getList, so the highest id comes last.
  EXPECT_EQ(stored.last()->notificationAlertId, 1004);
  ASSERT_EQ(inbox()->getList().size(), 4);

  const auto chiller = inboxMessage(1001);
  ASSERT_TRUE(chiller);
  EXPECT_EQ(chiller->title, "<b>Chiller 2</b> uses more than expected");
  EXPECT_EQ(chiller->body, "Usage 61% above the weekly mean");
  EXPECT_FALSE(chiller->isViewed);
  EXPECT_FALSE(chiller->isFocused);
  EXPECT_EQ(dataText(*chiller, "user_id"), "101");
  EXPECT_EQ(dataText(*chiller, "notification_type"), "1");
  EXPECT_EQ(dataText(*chiller, "alert_source_id"), "2");
  EXPECT_EQ(dataText(*chiller, "created_time"), "2024-05-13 07:45:00");
  EXPECT_EQ(dataText(*chiller, "device_type_name"), "Energy Meter");
  EXPECT_EQ(chiller->data.size(), 10u);
  EXPECT_TRUE(inboxMessage(1003)->isViewed) << "a read alert arrives viewed";
  // Four messages less the one for alert 1003, which was already read on the server.
  EXPECT_EQ(inbox()->unViewedCount(), 3);

  // The stored alert with its chart and attachments.
  const auto first = stored.first();
  ASSERT_EQ(first->attachments.size(), 2);
  EXPECT_EQ(first->attachments[1]->attachmentType, AlertAttachmentType::pdf);
  ASSERT_EQ(first->chartSampleData.size(), 1);
  EXPECT_EQ(first->chartSampleData[0].size(), 5);
  const auto night = stored[1];
  // The server sent one object where a list is usual; the reader wraps it into a list of one.
  ASSERT_EQ(night->chartData.size(), 1) << "a single payload object";
  EXPECT_EQ(night->chartSampleData[0][3]->yValue, 10.5);

  // The next synchronisation asks above the highest id and adds nothing twice.
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  requests = alertRequests();
  ASSERT_EQ(requests.size(), 2u);
  // The first download left 1004 as the highest id, so the second asks above it, and the inbox
  // stays at four messages.
  EXPECT_EQ(requests[1].param("sync_notification_alert_id"), "1004");
  EXPECT_EQ(inbox()->getList().size(), 4);
}

TEST_F(AlertSync, AsksAboveTheUsersOwnHighestId) {
  alerts()->putData(alert(17, kUser));
  alerts()->putData(alert(42, kUser));
  // Belongs to user 55. If owners were ignored, the request would ask above 5000 and the user's
  // alerts from 43 on would never arrive.
  alerts()->putData(alert(5000, 55));
  // In step: the inbox holds the user's alerts, so no full download is called for.
  run(inbox()->putData(message(QStringLiteral("a17"), 17, kUser)));
  run(inbox()->putData(message(QStringLiteral("a42"), 42, kUser)));
  run(repository()->getUserAlertNotificationListFromServer());
  ASSERT_EQ(alertRequests().size(), 1u);
  EXPECT_EQ(alertRequests()[0].param("sync_notification_alert_id"), "42");
}

TEST_F(AlertSync, NothingIsAskedWithoutAChosenServerAndASignedInUser) {
  struct Case {
    const char* key;
    std::optional<bool> value;
  };
  // Three ways of not being ready: no server chosen, the login flag false, and the login flag
  // missing altogether.
  for (const Case& c : {Case{"host", false}, Case{"login", false}, Case{"login", std::nullopt}}) {
    SCOPED_TRACE(c.key);
    signIn();
    if (c.value) prefs()->preferences->setBool(QLatin1String(c.key), *c.value);
    else prefs()->preferences->remove(QLatin1String(c.key));
    // Having nothing to ask is no failure: the call ends without an error and without a request.
    ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
    EXPECT_TRUE(alertRequests().empty());
    // Put back for the next round. With the host still false the login rounds would send nothing
    // for the wrong reason, and would pass without testing the login flag.
    prefs()->preferences->setBool(QStringLiteral("host"), true);
  }
  EXPECT_TRUE(inbox()->getList().isEmpty());
}

TEST_F(AlertSync, UnauthorizedEndsTheSessionAndStoresNothing) {
  standin::Fault fault;
  fault.unauthorized = true;
  server().setFault("GET", "/user-alert-notification", fault);
  const auto outcome = run(repository()->getNotificationFromServer());
  EXPECT_EQ(outcome.message, QStringLiteral("Unauthorized"));
  // The key must be gone, not merely false, and the access token is removed along with it.
  EXPECT_FALSE(prefs()->preferences->containsKey(QStringLiteral("login")));
  EXPECT_FALSE(secure()->read(QLatin1String(MySecureStorage::kAccessToken)));
  EXPECT_EQ(alerts()->box()->length(), 0);
  EXPECT_EQ(inbox()->box()->length(), 0);
}

TEST_F(AlertSync, AReplyOfAnotherShapeFailsAndStoresNothing) {
  // The bodies lack the `sync` field, hold a text id in the second item, or give an object where
  // the list belongs. In the second body the first item is well formed, yet it must not be stored
  // either: a reply is taken whole or not at all.
  for (const char* body : {R"({"status": true, "data": []})",
                           R"({"sync": true, "data": [{"notification_alert_id": 1}, {"notification_alert_id": "2"}]})",
                           R"({"sync": true, "data": {}})"}) {
    SCOPED_TRACE(body);
    standin::Fault fault;
    fault.status = 200;
    fault.body = body;
    // The fault serves one request, so each round meets its own body.
    fault.times = 1;
    server().setFault("GET", "/user-alert-notification", fault);
    const auto outcome = run(repository()->getNotificationFromServer());
    EXPECT_TRUE(outcome.otherError);
    EXPECT_EQ(alerts()->box()->length(), 0);
    EXPECT_EQ(inbox()->box()->length(), 0);
  }
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login"))) << "only a 401 ends the session";
}

TEST_F(AlertSync, NothingNewOnlyRefreshesTheBadge) {
  // The badge is only set on phones, so the test has to pose as one.
  platform::PlatformOverride phone(true);
  auto badge = std::make_shared<platform::FakeLauncherBadge>();
  reactive::Container::instance().put<platform::LauncherBadge>(badge);
  alerts()->putData(alert(1004, kUser));
  run(inbox()->putData(message("old", 1004, kUser)));
  // Storing the message may already have set the count. Emptying it here means the 1 checked below
  // can only come from the synchronisation.
  badge->count.reset();
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  EXPECT_EQ(alertRequests().size(), 1u);
  EXPECT_EQ(alerts()->box()->length(), 1);
  EXPECT_EQ(badge->count, 1);
}

TEST_F(AlertSync, ACachedAlertIsReadFromTheBoxAndAReadOneIsFetchedAgain) {
  run(repository()->getUserAlertNotificationListFromServer());
  // Clears the log of the download, so an empty log afterwards proves that the alert came from the
  // box.
  server().clearRequests();
  const auto cached = run(repository()->getUserAlertNotification(1001));
  ASSERT_EQ(cached.value.value().size(), 1);
  EXPECT_TRUE(alertRequests().empty());

  const auto answer = run(repository()->updateUserAlertNotification(1001, false, false, {})).value.value();
  EXPECT_TRUE(answer.status);
  // Marking an alert as read takes it out of the alert box. That is why the fetch further down
  // goes to the server again, and why an inbox message without a stored alert is a normal state.
  EXPECT_FALSE(alerts()->isExist(idKey(1001)));
  const auto posted = alertRequests().at(0);
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(
      posted.body,
      R"({"notification_alert_id":1001,"is_unread":false,"is_deleted":false,"is_multiple_delete":false,"multi_notification_alert_ids":[]})");

  const auto fetched = run(repository()->getUserAlertNotification(1001)).value.value();
  ASSERT_EQ(fetched.size(), 1);
  EXPECT_FALSE(fetched[0]->isUnread);
  EXPECT_EQ(alertRequests().back().param("notification_alert_id"), "1001");
  // The fetched alert may be stored again because its inbox message is still there.
  EXPECT_TRUE(alerts()->isExist(idKey(1001)));

  // A failed update keeps the alert; the caller gets the server's message.
  const auto refused = run(repository()->updateUserAlertNotification(99, true, false, {})).value.value();
  // A refusal by the server is an ordinary answer with a false status, not an error in the
  // outcome.
  EXPECT_FALSE(refused.status);
  EXPECT_EQ(refused.message, "Alert not found.");
  EXPECT_TRUE(run(repository()->getUserAlertNotificationSync(0)).value.value().sync);
}

// Answers of a fetch by id are held from the next request on, so a Sync runs while the fetch
// waits; the hold lets only that one request wait.
void holdTheNextFetch(standin::StandinServer& server) {
  standin::Fault held;
  held.hold = "fetch";
  held.times = 1;
  server.setFault("GET", "/user-alert-notification", held);
}

// Keeps the end of a task started and not waited for.
template <class T>
QCoro::Task<> keepingItsEnd(QCoro::Task<T> task, std::optional<Outcome<T>>& ended) {
  // Writes through a reference, so the optional must outlive the task. It stays empty until the
  // task has ended, by value or by error, and that is what the tests poll for.
  ended = co_await settle(std::move(task));
}

TEST_F(AlertSync, AnAlertFetchedOverASyncIsStoredOnlyBesideItsInboxCopy) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  holdTheNextFetch(server());
  std::optional<Outcome<QList<Alert>>> fetched;
  const QCoro::Task<> fetching = keepingItsEnd(repository()->getUserAlertNotification(2001), fetched);
  // The Sync may start only once the fetch is known to be waiting; otherwise the hold could catch
  // the Sync's download instead.
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("fetch") == 1; }));
  ASSERT_FALSE(run(controller()->syncNotifications()).otherError);
  // Raised on the server after the Sync's download: the inbox the Sync wrote lacks it.
  server().seedAlerts(1);
  // The held request is answered with the alert seeded a moment ago, which the Sync did not see.
  server().release("fetch");
  ASSERT_TRUE(waitUntil([&] { return fetched.has_value(); }));
  ASSERT_TRUE(fetched->value) << fetched->otherError.value_or("");
  ASSERT_EQ(fetched->value->size(), 1);
  EXPECT_EQ(fetched->value->first()->notificationAlertId, 2001);
  // The caller still gets the alert, but storing it alone would put the boxes out of step: the
  // alert box would hold an id for which the inbox has no message.
  EXPECT_FALSE(alerts()->isExist(idKey(2001))) << "the alert box holds an alert the inbox lacks";

  // The next synchronisation brings it into both.
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  EXPECT_TRUE(alerts()->isExist(idKey(2001)));
  EXPECT_EQ(inbox()->getLocalNotificationIds().count(2001), 1);
}

// An alert the alert box lacks (read, so it left), opened while the sign-in's synchronisation holds
// the gate on a stalled server: it shows as soon as it is fetched, and is stored beside its inbox
// copy once the synchronisation has ended.
TEST_F(AlertSync, AnAlertOpenedDuringASynchronisationShowsBeforeItEnds) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  // Marking it as read removes it from the alert box, so that opening it needs a request.
  ASSERT_TRUE(run(repository()->updateUserAlertNotification(1001, false, false, {})).value.value().status);
  ASSERT_FALSE(alerts()->isExist(idKey(1001)));
  // Holds one request only. The synchronisation takes it, and the fetch of alert 1001 that follows
  // is answered at once.
  server().setFault("GET", "/user-alert-notification", {.hold = "sync", .times = 1});
  auto ended = std::make_shared<int>(0);
  startDetached(counted(repository()->getNotificationFromServer(), ended));
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("sync") == 1; }));

  std::optional<Outcome<QList<Alert>>> opened;
  const QCoro::Task<> opening = keepingItsEnd(repository()->getUserAlertNotification(1001), opened);
  ASSERT_TRUE(waitUntil([&] { return opened.has_value(); })) << "the alert waited for the synchronisation";
  ASSERT_TRUE(opened->value) << opened->otherError.value_or("");
  ASSERT_EQ(opened->value->size(), 1);
  EXPECT_EQ(opened->value->first()->notificationAlertId, 1001);
  // The alert was delivered while the synchronisation was still waiting, so showing it does not
  // depend on the gate; only storing it does.
  EXPECT_EQ(*ended, 0);
  EXPECT_EQ(server().heldAt("sync"), 1);
  EXPECT_FALSE(alerts()->isExist(idKey(1001))) << "stored in mid-synchronisation";

  server().release("sync");
  // Both conditions are needed, as the alert is stored after the gate opens, which may be some
  // turns later than the end of the synchronisation.
  ASSERT_TRUE(waitUntil([&] { return *ended == 1 && alerts()->isExist(idKey(1001)); }));
  expectEveryAlertOnce(demoAlertsAnd(0));
}

// Writes a quit kept from their turn, damaged files among them: the start applies the readable ones
// in the order they came, the later flags over the earlier, and keeps the others aside.
TEST_F(AlertSync, TheStartAppliesKeptWritesInOrderAndKeepsDamagedOnesAside) {
  using Write = PendingInboxWrites::Write;
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  const QString folder = PendingInboxWrites::folderFor(boxStore().folder(), inbox()->boxName());
  const QString read = inboxMessage(1001)->messageId;
  const QString deleted = inboxMessage(1002)->messageId;
  // Each entry breaks another rule: no JSON at all, a missing message id, text for a flag, a
  // number for a message id, a negative alert id, an alert id far beyond 64 bits, and an unknown
  // kind of write.
  const QString damaged[] = {
      "not a write",
      R"({"write":"flags","isViewed":true,"isFocused":true})",
      R"({"write":"flags","messageId":"x","isViewed":"yes","isFocused":true})",
      R"({"write":"delete","messageIds":[7]})",
      R"({"write":"alertGone","alertId":-3})",
      R"({"write":"alertGone","alertId":1e30})",
      R"({"write":"rename"})",
  };
  // The arrival number sets the order in which the start applies the files. The damaged ones take
  // 1 to 7 and the readable ones 8 to 11, so the start has to get past every damaged file to reach
  // a good one.
  qint64 arrival = 0;
  for (const QString& bytes : damaged)
    ASSERT_FALSE(ArrivalFiles::write(folder, ++arrival, ".write", bytes.toUtf8()).isEmpty());
  // Both flag writes concern the same message, so the second decides and the focus ends up off.
  // The deletion also names an id the inbox does not hold, which must not stop the rest.
  for (const Write& write : {Write::flags(read, true, true), Write::flags(read, true, false),
                             Write::deletion({deleted, QStringLiteral("none")}), Write::alertGone(1003)})
    ASSERT_FALSE(PendingInboxWrites::keep(folder, ++arrival, write).isEmpty());
  stopProgram();
  startProgram();

  // No Sync was left unfinished here; the kept writes are applied all the same.
  ASSERT_FALSE(run(repository()->finishUnfinishedSync()).otherError);
  ASSERT_TRUE(inboxMessage(1001));
  EXPECT_TRUE(inboxMessage(1001)->isViewed);
  EXPECT_FALSE(inboxMessage(1001)->isFocused) << "the later flags stand";
  EXPECT_FALSE(inboxMessage(1002));
  EXPECT_FALSE(alerts()->isExist(idKey(1003)));
  EXPECT_TRUE(alerts()->isExist(idKey(1002))) << "deleted from the inbox only";
  // Applied files are removed, so they are not applied again at a later start. The seven damaged
  // ones are renamed, which takes them out of the pattern the start reads but keeps their bytes.
  EXPECT_TRUE(QDir(folder).entryList({"*.write"}, QDir::Files).isEmpty());
  EXPECT_EQ(QDir(folder).entryList({"*.write.unreadable-*"}, QDir::Files).size(), qsizetype(std::size(damaged)));
}

// Holds the gate as a single write does, until `until` finishes.
QCoro::Task<> holdingAWrite(std::shared_ptr<AlertSyncProgress> gate, QFuture<void> until) {
  // The turn has to be a named local: it lives until the coroutine ends and holds the gate that
  // long. As a temporary it would be gone before `until` is awaited.
  const AlertSyncProgress::Turn turn = co_await gate->enterToWrite();
  co_await until;
}

TEST_F(AlertSync, ASyncPressedDuringASingleWriteWaitsForItThenRuns) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  server().seedAlerts(1);
  QPromise<void> writeEnds;
  writeEnds.start();
  const QCoro::Task<> writing = holdingAWrite(repository()->syncProgress, writeEnds.future());
  // The gate is taken although isBusy says no. A Sync that looked at isBusy alone would run
  // straight into the write.
  ASSERT_FALSE(repository()->syncProgress->isBusy()) << "a single write shows no flow under way";
  std::optional<Outcome<bool>> synced;
  const QCoro::Task<> syncing = keepingItsEnd(repository()->syncAllAlerts(), synced);
  // That something does not happen cannot be polled for, so the event loop gets twenty turns in
  // which a Sync that ignored the gate would show itself.
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(synced.has_value()) << "the Sync waits for the write";
  writeEnds.finish();
  ASSERT_TRUE(waitUntil([&] { return synced.has_value(); }));
  ASSERT_TRUE(synced->value) << synced->otherError.value_or("");
  // The value tells a Sync that ran from one that was turned away; both end without an error.
  EXPECT_TRUE(*synced->value) << "the Sync ran, not refused";
  EXPECT_EQ(inbox()->getLocalNotificationIds().count(2001), 1);
  EXPECT_TRUE(alerts()->isExist(idKey(2001)));
}

TEST_F(AlertSync, TheFocusOfAMessageASyncReplacedIsNotWrittenBack) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  // A push message of an alert the boxes do not hold yet, opened: its alert is fetched.
  server().seedAlerts(1);
  auto pushed = message(QStringLiteral("pushed"), 2001, kUser);
  pushed->isFocused = true;
  run(inbox()->putData(pushed));
  holdTheNextFetch(server());
  std::optional<Outcome<QList<Alert>>> focused;
  // letFocus finds the focused message, lacks its alert and fetches it; the hold stops it there,
  // with the old message still in hand.
  const QCoro::Task<> focusing = keepingItsEnd(controller()->letFocus(), focused);
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("fetch") == 1; }));
  // The Sync replaces every message by a copy of its own, the pushed one too.
  ASSERT_FALSE(run(controller()->syncNotifications()).otherError);
  server().release("fetch");
  ASSERT_TRUE(waitUntil([&] { return focused.has_value(); }));
  ASSERT_TRUE(focused->value) << focused->otherError.value_or("");
  ASSERT_TRUE(waitUntil([&] { return !repository()->syncProgress->isBusy(); }));
  QList<qint64> listed = inbox()->getLocalNotificationIds();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (QList<qint64>{1001, 1002, 1003, 1004, 2001}));
  // Writing the focus back would store the old message under its own key again, beside the Sync's
  // copy, and the inbox would list 2001 twice.
  EXPECT_FALSE(inbox()->box()->containsKey(boxstore::Key(QStringLiteral("pushed"))));
}

// A list nested `levels` deep.
boxstore::Value nestedList(int levels) {
  // Each round wraps the value once more: 0 levels give the bare number, 2 give a list in a list.
  boxstore::Value value = qint64(1);
  for (int i = 0; i < levels; ++i) value = boxstore::List{value};
  return value;
}

TEST_F(AlertSync, AReplaceThatCannotBeWrittenLeavesBothBoxesEmpty) {
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  ASSERT_EQ(alerts()->box()->length(), 4);
  // The second alert holds more levels than the store writes: refused at the write, after the
  // first one would have gone in.
  Alert deep = alert(6, kUser);
  deep->spaceMean = nestedList(boxstore::kMaxDepth);
  const auto failed = run(repository()->replaceAllAlerts({alert(5, kUser), deep}));
  EXPECT_TRUE(failed.otherError);
  // Neither the four old alerts nor alert 5 may remain. An empty alert box makes the next
  // synchronisation ask from 0, whereas a half-filled one would make it skip alerts.
  EXPECT_EQ(alerts()->box()->length(), 0);
  EXPECT_EQ(inbox()->box()->length(), 0);

  // The failure must not leave the gate or the boxes unusable: the same call with writable alerts
  // goes through.
  ASSERT_FALSE(run(repository()->replaceAllAlerts({alert(5, kUser), alert(6, kUser)})).otherError);
  EXPECT_EQ(alerts()->box()->length(), 2);
  QList<qint64> ids = inbox()->getLocalNotificationIds();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (QList<qint64>{5, 6}));
}

TEST_F(AlertSync, ThousandsOfLargeAlertsAreWrittenInPiecesAllOrNone) {
  // Records of about 2 KB: a slice of them is written in several pieces with turns between.
  const auto many = [](int count) {
    QList<Alert> list;
    for (int id = 1; id <= count; ++id) {
      Alert a = alert(id, kUser);
      // The letter changes with the id, so text stored under a neighbour's id is noticed: id 26
      // gets a, id 27 gets b.
      a->alertContent = QString(1000, QChar(char16_t(u'a' + id % 26)));
      list.append(a);
    }
    return list;
  };
  // The bad one lies in the second slice, after the first was written in pieces.
  QList<Alert> failing = many(2600);
  // Index 2400 is the alert with id 2401.
  failing[2400]->spaceMean = nestedList(boxstore::kMaxDepth);
  EXPECT_TRUE(run(alerts()->putAllData(failing)).otherError);
  EXPECT_EQ(alerts()->box()->length(), 0);

  ASSERT_FALSE(run(alerts()->putAllData(many(2600))).otherError);
  // Closing and opening again makes the box load from its file, so the check covers what was
  // written and not what memory still held.
  alerts()->box()->close();
  alerts()->openBox();
  const QList<Alert> stored = alerts()->getList();
  ASSERT_EQ(stored.size(), 2600);
  for (qsizetype i = 0; i < stored.size(); ++i) {
    // The list runs from the highest id down: index 0 is 2600 and index 2599 is 1.
    const qint64 id = 2600 - i;
    ASSERT_EQ(stored[i]->notificationAlertId, id);
    ASSERT_EQ(stored[i]->alertContent, QString(1000, QChar(char16_t(u'a' + id % 26))));
  }
}

TEST_F(AlertSync, AnInboxThatCannotBeWrittenKeepsNoAlertSoTheNextSyncAsksAgain) {
  // With the inbox closed, copying the alerts into it fails after a good download.
  inbox()->box()->close();
  EXPECT_TRUE(run(repository()->getNotificationFromServer()).otherError);
  // Alerts kept here would raise the highest id to 1004, and the next request would ask above
  // alerts that the inbox never received.
  EXPECT_EQ(alerts()->box()->length(), 0);

  inbox()->openBox();
  ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
  EXPECT_EQ(alertRequests().back().param("sync_notification_alert_id"), "0");
  EXPECT_EQ(alerts()->box()->length(), 4);
  EXPECT_EQ(inbox()->getList().size(), 4);
}

TEST_F(AlertSync, TheDeepestAlertTheReaderTakesIsStoredAndOneLevelMoreIsRefusedByTheReader) {
  // alert > single payload > rows > row > val_i nested the rest of the way: the path on which the
  // reader adds a level (the payload becomes a list of one).
  const auto alertNested = [](int depth) {
    nlohmann::ordered_json valI = 1;
    // Alert, payload, rows and row are four levels, and the loop adds the others. A depth of 6
    // wraps the number in two lists.
    for (int i = 0; i < depth - 4; ++i) valI = nlohmann::ordered_json::array({valI});
    return nlohmann::ordered_json{
        {"notification_alert_id", 9},
        {"user_id", kUser},
        {"is_chart_data", true},
        {"chart_data", {{"y_label", ""}, {"chart_data", nlohmann::ordered_json::array({{{"val_i", valI}}})}}}};
  };
  auto deepest = std::make_shared<UserAlertNotificationListModel>(
      UserAlertNotificationListModel::fromJson(alertNested(json_fields::kMaxSourceDepth)));
  ASSERT_EQ(deepest->chartData.size(), 1);
  // The store must take whatever the reader accepts, including the level the reader adds. If its
  // limit were the tighter one, an alert could be read and then fail at the write.
  EXPECT_NO_THROW(alerts()->putData(deepest));
  EXPECT_TRUE(alerts()->isExist(idKey(9)));
  try {
    UserAlertNotificationListModel::fromJson(alertNested(json_fields::kMaxSourceDepth + 1));
    // Reached only when nothing was thrown. An exception of another type is not caught here and
    // fails the test by itself.
    ADD_FAILURE() << "an alert nested past the limit was read";
  } catch (const FormatError& error) {
    EXPECT_TRUE(error.message().startsWith(QStringLiteral("UserAlertNotificationListModel:"))) << error.what();
  }
}

// Whichever flow over the boxes runs, the sign-in's synchronisation started meanwhile sends
// nothing until it has ended, then asks above what that flow stored: every alert once.
TEST_F(AlertSync, ASynchronisationWaitsForTheFlowUnderWayThenAsksAboveWhatItStored) {
  struct Case {
    const char* what;
    bool unfinished;  // a Sync left unfinished before
    // A function and not a task, because a QCoro task starts running as soon as it is created; the
    // flow must not begin before its round has set up the boxes and the hold.
    std::function<QCoro::Task<>()> first;
  };
  const Case cases[] = {
      {"the finishing of an unfinished Sync", true, [this] { return repository()->finishUnfinishedSync(); }},
      {"Sync", false, [this] { return controller()->syncNotifications(); }},
      {"the sign-in's synchronisation", false, [this] { return repository()->getNotificationFromServer(); }},
  };
  constexpr int kSeeded = 30;
  server().seedAlerts(kSeeded);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Both boxes start empty in each round, or the alerts of the round before would raise the id
    // that is asked for.
    run(inbox()->clearData());
    alerts()->clearData();
    if (test.unfinished) leaveASyncUnfinished();
    server().clearRequests();
    server().setFault("GET", "/user-alert-notification", {.hold = "first", .times = 1});
    auto ended = std::make_shared<int>(0);
    startDetached(counted(test.first(), ended));
    ASSERT_TRUE(waitUntil([&] { return server().heldAt("first") == 1; }));
    const int asked = calls().started();
    startDetached(counted(repository()->getNotificationFromServer(), ended));
    // A started task runs up to its first suspension before startDetached returns, so a request
    // sent too early would already be counted here.
    EXPECT_EQ(calls().started(), asked) << "the second flow asked while the first was under way";
    server().release("first");
    ASSERT_TRUE(waitUntil([&] { return *ended == 2; }));
    const auto requests = alertRequests();
    ASSERT_EQ(gets(requests), 2u);
    // The thirty seeded alerts run from 2001 to 2030. Asking above 2030 shows that the second flow
    // read the highest id after the first had stored its alerts, not when it was started.
    EXPECT_EQ(requests.back().param("sync_notification_alert_id"), std::to_string(2000 + kSeeded));
    expectEveryAlertOnce(demoAlertsAnd(kSeeded));
  }
}

// The start finishes an unfinished Sync; a Sync pressed in the same moment, before the mark is
// read, is refused and shown under way rather than run beside it.
TEST_F(AlertSync, ASyncPressedAsTheProgramStartsIsRefusedWhileTheFinishingRuns) {
  constexpr int kSeeded = 30;
  server().seedAlerts(kSeeded);
  leaveASyncUnfinished();
  server().clearRequests();
  server().setFault("GET", "/user-alert-notification", {.hold = "finish", .times = 1});
  // Taken after the restart inside leaveASyncUnfinished; a controller found earlier would belong
  // to the program that was stopped.
  const auto screen = controller();
  auto ended = std::make_shared<int>(0);
  // The finishing is started first and so takes the gate; the Sync started right after it finds
  // the gate taken.
  startDetached(counted(repository()->finishUnfinishedSync(), ended));
  startDetached(counted(screen->syncNotifications(), ended));
  EXPECT_TRUE(screen->isSyncing());
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("finish") == 1; }));
  server().release("finish");
  // The refused Sync ends early, but the screen shows one under way until the finishing is
  // through, so both are waited for.
  ASSERT_TRUE(waitUntil([&] { return *ended == 2 && !screen->isSyncing(); }));
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(gets(alertRequests()), 1u) << "the finishing's download alone";
  expectEveryAlertOnce(demoAlertsAnd(kSeeded));
  EXPECT_EQ(screen->notifications().size(), 4 + kSeeded);
}

// A synchronisation that finds the boxes out of step downloads every alert and rewrites both;
// boxes in step, whatever more the inbox holds, are only asked above the highest id.
TEST_F(AlertSync, BoxesOutOfStepAreRewrittenFromAFullDownload) {
  // Gives an empty string when the inbox has no message for the id.
  const auto messageIdOf = [this](qint64 notificationId) {
    for (const auto& m : inbox()->getList())
      if (AppRemoteMessageModelBox::notificationIdOf(*m) == notificationId) return m->messageId;
    return QString();
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    // True when the boxes no longer match and a full download is due, which shows as a request
    // from id 0.
    bool outOfStep;
  };
  const Case cases[] = {
      {"an alert the inbox lacks", [&] { run(inbox()->deleteData(messageIdOf(1002))); }, true},
      {"an id twice in the inbox",
       [&] {
         // Put straight into the box, past the check that keeps out a second message with the same
         // notification id.
         inbox()->box()->put(boxstore::Key(QStringLiteral("twice")),
                             boxstore::Value::object(message(QStringLiteral("twice"), 1003, kUser)));
       },
       true},
      {"a read alert gone from the alert box", [&] { alerts()->deleteData(idKey(1002)); }, false},
      {"another user's alert", [&] { alerts()->putData(alert(5000, 55)); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    run(inbox()->clearData());
    alerts()->clearData();
    ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
    test.spoil();
    server().clearRequests();
    ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
    ASSERT_EQ(alertRequests().size(), 1u);
    EXPECT_EQ(alertRequests()[0].param("sync_notification_alert_id"), test.outOfStep ? "0" : "1004");
    // When no rewrite is due the alert box rightly stays as it was spoilt, without 1002 or with
    // the foreign 5000, so only the inbox is compared.
    expectEveryAlertOnce(demoAlertsAnd(0), test.outOfStep);
    // Mended once: the next one asks above the highest again.
    server().clearRequests();
    ASSERT_FALSE(run(repository()->getNotificationFromServer()).otherError);
    EXPECT_EQ(alertRequests().at(0).param("sync_notification_alert_id"), "1004");
  }
}

}  // namespace
}  // namespace push
