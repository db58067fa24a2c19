// The alert synchronisations ended by SIGKILL after each write to the inbox or the alert box, alone
// and two started together: the next start finishes what was cut, by itself, and shows every
// alert of the user once. And a SIGKILL while pushes, a hand-over and the user's writes wait at the
// gate: the next start finds each once.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <string>
#include <memory>
#include <vector>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/network/api_client.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/repository/alert/pending_inbox_writes.h"
#include "box_writes.h"
#include "boxstore/box.h"
#include "boxstore/box_store.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "notification/notification.h"
#include "platform/fake_app_lifecycle.h"
#include "platform/fake_push_client.h"
#include "platform/platform.h"
#include "push_fixture.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "startup/start_up.h"
#include "write_failing_box.h"

namespace push {
namespace {

constexpr const char* kCutHome = "VELTRANE_ALERT_CUT_HOME";
constexpr const char* kCutPath = "VELTRANE_ALERT_CUT_PATH";
constexpr const char* kCutAfter = "VELTRANE_ALERT_CUT_AFTER";
constexpr const char* kWritesMark = "alert-cut-writes ";
// Cut points whose children run at once: each is mostly waiting on the stand-in and its disk.
constexpr std::size_t kSideBySide = 4;
// Plain alerts the stand-in adds to the demo user's four, written in small pieces: the boxes'
// fills take as many writes as thousands of alerts do in the program, at a fraction of the work.
constexpr int kSeeded = kSeededForPieces;

// Ends the process with SIGKILL right after the chosen write to the watched boxes.
class WriteCut : public BoxWrites {
 public:
  explicit WriteCut(int after)
      : BoxWrites([after](int write) {
          if (write == after) std::raise(SIGKILL);
        }) {}
  int writes() const { return count(); }
};

// Counts the end of a task, however it ends.
QCoro::Task<> countingItsEnd(QCoro::Task<> task, std::shared_ptr<int> ended) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
  }
  ++*ended;
}

// The program started on the parent's folders, with the stand-in's certificate trusted and its
// client's calls counted by `calls` when given; the folders stay the program's while the result
// lives.
[[nodiscard]] std::unique_ptr<platform::FoldersOverride> startChildProgram(
    const QString& home, const std::shared_ptr<CallTracker>& calls = nullptr) {
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  auto folders = std::make_unique<platform::FoldersOverride>(home);
  startUp();
  staticStorage();
  BaseBinding binding;
  binding.dependencies();
  if (calls) binding.apiClient()->client().addInterceptor(calls);
  return folders;
}

// The phone's push client and lifecycle replaced by fakes, as start-up registers the platform's.
struct PhonePush {
  PhonePush() {
    auto& container = reactive::Container::instance();
    container.put<platform::PushClient>(client, true);
    container.put<platform::AppLifecycle>(lifecycle, true);
    startPushMessaging();
  }
  std::shared_ptr<platform::FakePushClient> client = std::make_shared<platform::FakePushClient>();
  std::shared_ptr<platform::FakeAppLifecycle> lifecycle = std::make_shared<platform::FakeAppLifecycle>();
};

// The message of that notification id in the inbox, or null.
std::shared_ptr<AppRemoteMessageModel> messageOf(const AppRemoteMessageModelBox& inbox, qint64 notificationId) {
  for (const auto& message : inbox.getList())
    if (AppRemoteMessageModelBox::notificationIdOf(*message) == notificationId) return message;
  return nullptr;
}

// The child: the program on the parent's folders, running the sign-in synchronisation
// ("signin") or the screen's Sync after one ("sync"), cut after the chosen write (none for 0).
TEST(AlertCutChild, DISABLED_SynchronisesUntilCut) {
  const QString home = qEnvironmentVariable(kCutHome);
  if (home.isEmpty()) GTEST_SKIP() << "started by AlertCut";
  const auto folders = startChildProgram(home);
  auto& container = reactive::Container::instance();
  writeInSmallPieces(*container.find<AppRemoteMessageModelBox>(), *container.find<UserAlertNotificationModelBox>());
  const auto repository = container.find<AlertRepository>();
  const bool sync = qEnvironmentVariable(kCutPath) == QLatin1String("sync");
  if (sync) {
    ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
  }

  WriteCut cut(qEnvironmentVariableIntValue(kCutAfter));
  cut.watch(container.find<AppRemoteMessageModelBox>()->box());
  cut.watch(container.find<UserAlertNotificationModelBox>()->box());
  if (sync) {
    const auto controller = container.find<NotificationController>();
    ASSERT_FALSE(run(controller->syncNotifications()).otherError);
    EXPECT_FALSE(controller->isSyncing());
  } else {
    ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
  }
  std::printf("%s%d\n", kWritesMark, cut.writes());
  std::fflush(stdout);
  container.clear();
}

// The child of two flows: a start that finishes the Sync the last run left unfinished, as the
// program's start does, with Sync pressed in the same moment ("sync-at-start"), Sync pressed once
// the screen shows the finishing under way ("sync"), or the sign-in's synchronisation started in
// the same moment ("signin"); cut after the chosen write of the two (none for 0).
TEST(AlertCutChild, DISABLED_TwoFlowsUntilCut) {
  const QString home = qEnvironmentVariable(kCutHome);
  if (home.isEmpty()) GTEST_SKIP() << "started by AlertCut";
  const auto folders = startChildProgram(home);
  auto& container = reactive::Container::instance();
  writeInSmallPieces(*container.find<AppRemoteMessageModelBox>(), *container.find<UserAlertNotificationModelBox>());
  const auto repository = container.find<AlertRepository>();
  const auto controller = container.find<NotificationController>();
  const QString second = qEnvironmentVariable(kCutPath);

  WriteCut cut(qEnvironmentVariableIntValue(kCutAfter));
  cut.watch(container.find<AppRemoteMessageModelBox>()->box());
  cut.watch(container.find<UserAlertNotificationModelBox>()->box());
  auto ended = std::make_shared<int>(0);
  startDetached(countingItsEnd(repository->finishUnfinishedSync(), ended));
  if (second == QLatin1String("sync")) {
    ASSERT_TRUE(waitUntil([&] { return controller->isSyncing(); }, 300000));
  }
  startDetached(countingItsEnd(
      second == QLatin1String("signin") ? repository->getNotificationFromServer() : controller->syncNotifications(),
      ended));
  // Generous: the parent's time-out is the one that tells a child that never ends.
  ASSERT_TRUE(waitUntil([&] { return *ended == 2; }, 300000));
  std::printf("%s%d\n", kWritesMark, cut.writes());
  std::fflush(stdout);
  container.clear();
}

// The child of a quit while writes wait at the gate, on the phone form: the entry screen's
// synchronisation holds the gate (the parent's stand-in holds its answer); meanwhile a report is
// pushed to the foreground, an alert is opened from its notification, one comes to the background
// handler and is handed over (taken in at the resume), alert 1001 is read (viewed and focused) and
// alert 1002 deleted as the notification screen does. With all of them waiting, SIGKILL.
TEST(AlertCutChild, DISABLED_QuitsWhileWritesWait) {
  const QString home = qEnvironmentVariable(kCutHome);
  if (home.isEmpty()) GTEST_SKIP() << "started by AlertCut";
  const platform::PlatformOverride phone(true);
  const auto calls = std::make_shared<CallTracker>();
  const auto folders = startChildProgram(home, calls);
  const PhonePush phonePush;
  auto& container = reactive::Container::instance();
  const auto gate = container.find<AlertRepository>()->syncProgress;
  const NotificationNav entry;
  ASSERT_TRUE(waitUntil([&] { return gate->isBusy() && calls->inFlight() == 1; }, 300000));

  phonePush.client->deliverForeground(push(QStringLiteral("f-1"), QStringLiteral("901"), QStringLiteral("2")));
  phonePush.client->deliverOpened(push(QStringLiteral("o-1"), QStringLiteral("902"), QStringLiteral("1")));
  ASSERT_TRUE(
      phonePush.client->deliverBackground(push(QStringLiteral("b-1"), QStringLiteral("903"), QStringLiteral("1"))));
  phonePush.lifecycle->resume();
  const auto controller = container.find<NotificationController>();
  const auto inbox = container.find<AppRemoteMessageModelBox>();
  ASSERT_EQ(controller->readNotification(messageOf(*inbox, 1001)->messageId), 1);
  controller->deleteNotification(messageOf(*inbox, 1002)->messageId);
  startDetached(controller->deleteAlertNotification(1002));
  // The read and the delete answered: their writes wait behind the held synchronisation too.
  ASSERT_TRUE(waitUntil([&] { return calls->started() >= 3 && calls->inFlight() == 1; }, 300000));
  ASSERT_TRUE(gate->isBusy());
  std::printf("%s0\n", kWritesMark);
  std::fflush(stdout);
  std::raise(SIGKILL);
}

class AlertCut : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    server().seedAlerts(kSeeded);
    writeInSmallPieces();
    signIn();
    for (qint64 id = 1001; id <= 1004; ++id) expected_.append(id);
    for (qint64 id = 2001; id < 2001 + kSeeded; ++id) expected_.append(id);
  }

  struct Ending {
    bool killed = false;
    int writes = -1;  // counted by a child that ran to the end
  };
  // Starts the child on the folders of `home`.
  static std::unique_ptr<QProcess> startChild(const QString& home, const char* path, int cutAfter,
                                              const char* childTest) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kCutHome), home);
    environment.insert(QLatin1String(kCutPath), QLatin1String(path));
    environment.insert(QLatin1String(kCutAfter), QString::number(cutAfter));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AlertCutChild.DISABLED_") + QLatin1String(childTest),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    return child;
  }
  static Ending endOf(QProcess& child) {
    Ending ending;
    // Generous: the child only ends early by its own cut, never by this time-out.
    if (!child.waitForFinished(300000)) {
      child.kill();
      child.waitForFinished();
      ADD_FAILURE() << "the child did not end";
    }
    ending.killed = child.exitStatus() == QProcess::CrashExit;
    const QByteArray out = child.readAllStandardOutput();
    if (const qsizetype at = out.indexOf(kWritesMark); at >= 0)
      ending.writes = out.mid(at + qsizetype(qstrlen(kWritesMark))).split('\n').first().toInt();
    else if (!ending.killed) ADD_FAILURE() << "the child failed:\n" << out.toStdString();
    return ending;
  }
  // Runs the child on this test's folders, the program here stopped meanwhile.
  Ending runChild(const char* path, int cutAfter, const char* childTest = "SynchronisesUntilCut") {
    stopProgram();
    const std::unique_ptr<QProcess> child = startChild(homePath(), path, cutAfter, childTest);
    const Ending ending = endOf(*child);
    startProgram();
    writeInSmallPieces();
    return ending;
  }

  // The cut points 1 to writes - 1, each on a copy of this test's folders as they are now (the
  // state the children start from): the children run side by side, a few at a time, then each
  // copy is started here and checked by expectEveryAlertOnce. The program here is stopped
  // meanwhile. Gives the cut points run.
  int cutSideBySide(const char* path, int writes, const char* childTest, const std::string& what) {
    stopProgram();
    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    for (int cut = 1; cut < writes; ++cut) {
      homes.push_back(std::make_unique<QTemporaryDir>());
      if (!homes.back()->isValid() || !copyFolder(homePath(), homes.back()->path())) {
        ADD_FAILURE() << "the folders could not be copied";
        startProgram();
        return 0;
      }
    }
    std::vector<Ending> endings(std::size_t(std::max(writes, 1)));
    std::deque<std::pair<int, std::unique_ptr<QProcess>>> running;
    for (int next = 1; next < writes || !running.empty();) {
      for (; next < writes && running.size() < kSideBySide; ++next)
        running.emplace_back(next, startChild(homes[std::size_t(next - 1)]->path(), path, next, childTest));
      endings[std::size_t(running.front().first)] = endOf(*running.front().second);
      running.pop_front();
    }
    int cuts = 0;
    for (int cut = 1; cut < writes && !HasFailure(); ++cut, ++cuts) {
      const std::string trace = what + "cut after write " + std::to_string(cut) + " of " + std::to_string(writes);
      EXPECT_TRUE(endings[std::size_t(cut)].killed) << trace;
      const platform::FoldersOverride folders(homes[std::size_t(cut - 1)]->path());
      startProgram();
      writeInSmallPieces();
      expectEveryAlertOnce(trace);
      stopProgram();
    }
    startProgram();
    writeInSmallPieces();
    return cuts;
  }
  // Copies the files of `from` and its folders into `to`; false when one could not be copied.
  static bool copyFolder(const QString& from, const QString& to) {
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString target = QDir(to).filePath(source.relativeFilePath(file));
      if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) return false;
    }
    return true;
  }

  // The next start's own work alone (no sign-in, no Sync) leaves every alert once in the inbox
  // and the alert box, asks nothing more at the start after, and a later sign-in synchronisation
  // changes nothing.
  void expectEveryAlertOnce(const std::string& trace) {
    SCOPED_TRACE(trace);
    const auto repository = reactive::Container::instance().find<AlertRepository>();
    ASSERT_FALSE(run(repository->finishUnfinishedSync()).otherError);
    expectEveryAlertStoredOnce("after the restart alone");
    server().clearRequests();
    ASSERT_FALSE(run(repository->finishUnfinishedSync()).otherError);
    EXPECT_TRUE(alertRequests().empty()) << "a finished synchronisation is not run again";
    ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
    expectEveryAlertStoredOnce("after the next sign-in synchronisation");
  }
  void expectEveryAlertStoredOnce(const char* when) { expectStoredOnce(when, expected_, expected_); }
  // The inbox lists the ids `listed` (sorted) once each, and the alert box holds `stored`.
  void expectStoredOnce(const char* when, const QList<qint64>& listed, const QList<qint64>& stored) {
    SCOPED_TRACE(when);
    QList<qint64> shown = inbox()->getLocalNotificationIds();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, listed);
    QList<qint64> kept;
    for (const auto& alert : alerts()->getList()) kept.prepend(alert->notificationAlertId);
    EXPECT_EQ(kept, stored);
  }

  // The table of cut points: the path ended after its first write, its second, ... up to the
  // one before its last, each followed by a restart on the same folders.
  void cutAfterEveryWrite(const char* path) {
    // A run to the end counts the writes and leaves every alert once.
    const Ending whole = runChild(path, 0);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.writes, 3);
    std::printf("%s: %d writes\n", path, whole.writes);
    expectEveryAlertOnce("run to the end");
    run(inbox()->clearData());
    alerts()->clearData();
    const int cuts = cutSideBySide(path, whole.writes, "SynchronisesUntilCut", "");
    EXPECT_EQ(cuts, whole.writes - 1);
  }

  // A Sync the disk refuses from its first write, from empty boxes: its mark is left for the
  // next start to finish.
  void leaveASyncUnfinished() {
    run(inbox()->clearData());
    alerts()->clearData();
    auto disk = std::make_shared<WriteFailingBox::Disk>();
    WriteFailingBox::install(*inbox(), disk);
    WriteFailingBox::install(*alerts(), disk);
    disk->failFrom = 1;
    run(reactive::Container::instance().find<NotificationController>()->syncNotifications());
    ASSERT_GE(disk->writes, 1);
  }

  // The table of cut points of two flows started together at a start that finishes an
  // unfinished Sync: cut after each write of the two, each followed by a restart. Gives the
  // cycles run.
  int cutTwoFlowsAfterEveryWrite(const char* second) {
    leaveASyncUnfinished();
    const Ending whole = runChild(second, 0, "TwoFlowsUntilCut");
    EXPECT_FALSE(whole.killed);
    EXPECT_GT(whole.writes, 3);
    std::printf("%s: %d writes\n", second, whole.writes);
    expectEveryAlertOnce("run to the end");
    if (HasFailure()) return 1;
    leaveASyncUnfinished();
    return 1 + cutSideBySide(second, whole.writes, "TwoFlowsUntilCut", std::string(second) + ": ");
  }

  QList<qint64> expected_;
};

TEST_F(AlertCut, EveryWriteOfTheSignInSynchronisationCanBeTheLast) { cutAfterEveryWrite("signin"); }

TEST_F(AlertCut, EveryWriteOfSyncCanBeTheLast) { cutAfterEveryWrite("sync"); }

// Two flows that write the boxes, started together as a start that finishes an unfinished Sync
// meets the user's Sync or the sign-in's synchronisation: one runs after the other, so a cut
// anywhere leaves what the next start mends, never an alert lost or doubled.
TEST_F(AlertCut, EveryWriteOfTwoFlowsStartedTogetherCanBeTheLast) {
  int cycles = 0;
  for (const char* second : {"sync-at-start", "sync", "signin"}) {
    SCOPED_TRACE(second);
    cycles += cutTwoFlowsAfterEveryWrite(second);
    if (HasFailure()) break;
  }
  RecordProperty("cycles", cycles);
  std::printf("two-flow kill cycles: %d\n", cycles);
}

// A quit while a push, an opened push, a hand-over, a read and a delete wait at the gate behind the
// entry screen's synchronisation: the next start, its finishing and its entry screen started
// together, finds each once, and the start after it changes nothing.
TEST_F(AlertCut, WritesWaitingAtTheGateAtAQuitAreFoundByTheNextStart) {
  const platform::PlatformOverride phone(true);
  ASSERT_FALSE(run(reactive::Container::instance().find<AlertRepository>()->getNotificationFromServer()).otherError);
  server().setFault("GET", "/user-alert-notification", {.hold = "entry", .times = 1});
  const Ending ending = runChild("", 0, "QuitsWhileWritesWait");
  EXPECT_TRUE(ending.killed);
  ASSERT_EQ(ending.writes, 0) << "the child did not reach its quit";
  server().release("entry");

  QList<qint64> listed = expected_;
  listed.removeOne(1002);
  listed << 901 << 902 << 903;
  std::sort(listed.begin(), listed.end());
  QList<qint64> stored = expected_;
  stored.removeOne(1001);
  stored.removeOne(1002);
  for (const char* start : {"the start after the quit", "the start after that"}) {
    SCOPED_TRACE(start);
    stopProgram();
    startProgram();
    const PhonePush phonePush;
    auto ended = std::make_shared<int>(0);
    // As the program's start: the finishing of AppState::onReady and the phone's entry screen.
    startDetached(
        countingItsEnd(reactive::Container::instance().find<AlertRepository>()->finishUnfinishedSync(), ended));
    navigator().push(new NotificationNav);
    const QString pending = PendingInboxWrites::folderFor(boxStore().folder(), inbox()->boxName());
    ASSERT_TRUE(waitUntil([&] {
      return *ended == 1 && navigator().current()->objectName() != QLatin1String("NotificationNav") &&
             QDir(handoverFolder()).isEmpty() && QDir(pending).isEmpty() && calls().idle();
    }));
    expectStoredOnce(start, listed, stored);
    const auto read = messageOf(*inbox(), 1001);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isViewed);
    EXPECT_TRUE(read->isFocused);
    const auto opened = messageOf(*inbox(), 902);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isFocused) << "an opened push is stored focused";
    EXPECT_EQ(inbox()->getFocused().size(), 2);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace push
