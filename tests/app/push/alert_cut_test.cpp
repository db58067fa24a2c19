// The alert synchronisations ended by SIGKILL after each write to the inbox or the alert box, alone
// and two started together: the next start finishes what was cut, by itself, and shows every
// alert of the user once.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/alert/alert_repository.h"
#include "boxstore/box.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "push_fixture.h"
#include "reactive/container.h"
#include "startup/start_up.h"
#include "write_failing_box.h"

namespace push {
namespace {

constexpr const char* kCutHome = "VELTRANE_ALERT_CUT_HOME";
constexpr const char* kCutPath = "VELTRANE_ALERT_CUT_PATH";
constexpr const char* kCutAfter = "VELTRANE_ALERT_CUT_AFTER";
constexpr const char* kWritesMark = "alert-cut-writes ";
// Plain alerts the stand-in adds to the demo user's four: two slices of the inbox.
constexpr int kSeeded = 2100;

// Counts the writes to the watched boxes (a write appends frames, a clear empties the file, so
// each moves the box's end) and ends the process with SIGKILL right after the chosen one.
class WriteCut {
 public:
  explicit WriteCut(int after) : after_(after) {}
  void watch(const std::shared_ptr<boxstore::Box>& box) {
    boxstore::Box* watched = box.get();
    ends_[watched] = watched->endOffset();
    // Every change of one write is told after that write; the first one that finds a new end
    // counts it.
    box->listen([this, watched](const boxstore::BoxEvent&) {
      const qint64 end = watched->endOffset();
      if (end == ends_[watched]) return;
      ends_[watched] = end;
      if (++writes_ == after_) std::raise(SIGKILL);
    });
  }
  int writes() const { return writes_; }

 private:
  int after_;
  int writes_ = 0;
  std::map<boxstore::Box*, qint64> ends_;
};

// Counts the end of a task, however it ends.
QCoro::Task<> countingItsEnd(QCoro::Task<> task, std::shared_ptr<int> ended) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
  }
  ++*ended;
}

// The program started on the parent's folders, with the stand-in's certificate trusted; the
// folders stay the program's while the result lives.
[[nodiscard]] std::unique_ptr<platform::FoldersOverride> startChildProgram(const QString& home) {
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  auto folders = std::make_unique<platform::FoldersOverride>(home);
  startUp();
  staticStorage();
  BaseBinding().dependencies();
  return folders;
}

// The child: the program on the parent's folders, running the sign-in synchronisation
// ("signin") or the screen's Sync after one ("sync"), cut after the chosen write (none for 0).
TEST(AlertCutChild, DISABLED_SynchronisesUntilCut) {
  const QString home = qEnvironmentVariable(kCutHome);
  if (home.isEmpty()) GTEST_SKIP() << "started by AlertCut";
  const auto folders = startChildProgram(home);
  auto& container = reactive::Container::instance();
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

class AlertCut : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    server().seedAlerts(kSeeded);
    signIn();
    for (qint64 id = 1001; id <= 1004; ++id) expected_.append(id);
    for (qint64 id = 2001; id < 2001 + kSeeded; ++id) expected_.append(id);
  }

  struct Ending {
    bool killed = false;
    int writes = -1;  // counted by a child that ran to the end
  };
  // Runs the child on this test's folders, the program here stopped meanwhile.
  Ending runChild(const char* path, int cutAfter, const char* childTest = "SynchronisesUntilCut") {
    stopProgram();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kCutHome), homePath());
    environment.insert(QLatin1String(kCutPath), QLatin1String(path));
    environment.insert(QLatin1String(kCutAfter), QString::number(cutAfter));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AlertCutChild.DISABLED_") + QLatin1String(childTest),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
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
    startProgram();
    return ending;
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
  void expectEveryAlertStoredOnce(const char* when) {
    SCOPED_TRACE(when);
    QList<qint64> shown = inbox()->getLocalNotificationIds();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected_);
    QList<qint64> stored;
    for (const auto& alert : alerts()->getList()) stored.prepend(alert->notificationAlertId);
    EXPECT_EQ(stored, expected_);
  }

  // The table of cut points: the path ended after its first write, its second, ... up to the
  // one before its last, each followed by a restart on the same folders.
  void cutAfterEveryWrite(const char* path) {
    // A run to the end counts the writes and leaves every alert once.
    const Ending whole = runChild(path, 0);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.writes, 3);
    expectEveryAlertOnce("run to the end");
    for (int cut = 1; cut < whole.writes; ++cut) {
      run(inbox()->clearData());
      alerts()->clearData();
      const Ending ending = runChild(path, cut);
      ASSERT_TRUE(ending.killed) << "cut after write " << cut;
      expectEveryAlertOnce("cut after write " + std::to_string(cut) + " of " + std::to_string(whole.writes));
      if (HasFailure()) return;
    }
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
    expectEveryAlertOnce("run to the end");
    int cycles = 1;
    for (int cut = 1; cut < whole.writes && !HasFailure(); ++cut, ++cycles) {
      leaveASyncUnfinished();
      const Ending ending = runChild(second, cut, "TwoFlowsUntilCut");
      EXPECT_TRUE(ending.killed) << "cut after write " << cut;
      expectEveryAlertOnce(std::string(second) + ": cut after write " + std::to_string(cut) + " of " +
                           std::to_string(whole.writes));
    }
    return cycles;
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

}  // namespace
}  // namespace push
