// The alert synchronisations against boxes whose writes the disk refuses from the Nth on: each
// ends with the storage error, whatever step it was in, and leaves no alert in the alert box that
// the inbox lacks.
#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <string>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/repository/alert/alert_repository.h"
#include "push_fixture.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"
#include "wait_until.h"
#include "write_failing_box.h"

namespace push {
namespace {

// Plain alerts the stand-in adds to the demo user's four, written in small pieces: the boxes'
// fills take as many writes as thousands of alerts do in the program.
constexpr int kPlainAlerts = kSeededForPieces;
// Far beyond a synchronisation of these alerts on a loaded machine; only a hang reaches it.
constexpr int kOnlyAHangMs = 120000;

class AlertFullDisk : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    server().seedAlerts(kPlainAlerts);
    writeInSmallPieces();
    signIn();
    disk_ = std::make_shared<WriteFailingBox::Disk>();
    WriteFailingBox::install(*inbox(), disk_);
    WriteFailingBox::install(*alerts(), disk_);
  }

  std::shared_ptr<AlertRepository> repository() const {
    return reactive::Container::instance().find<AlertRepository>();
  }

  // Runs `task` until it ends, which it must; the error it ended with, or empty.
  std::string ended(QCoro::Task<> task) {
    bool done = false;
    std::string error;
    auto settled = [](QCoro::Task<> inner, bool& done, std::string& error) -> QCoro::Task<> {
      try {
        co_await std::move(inner);
      } catch (const std::exception& failure) {
        error = failure.what();
      }
      done = true;
    }(std::move(task), done, error);
    EXPECT_TRUE(waitUntil([&] { return done; }, kOnlyAHangMs)) << "the synchronisation never ended";
    // Nothing it left behind is still at work on the boxes.
    QThreadPool::globalInstance()->waitForDone();
    return error;
  }

  // Both boxes empty, with every write allowed.
  void emptyBoxes() {
    disk_->failFrom = 0;
    run(inbox()->clearData());
    alerts()->clearData();
    disk_->writes = 0;
  }

  // No alert of the alert box is missing from the inbox, and no inbox alert is there twice.
  void expectConsistent(const std::string& trace) {
    SCOPED_TRACE(trace);
    const QList<qint64> shown = inbox()->getLocalNotificationIds();
    const QSet<qint64> held(shown.begin(), shown.end());
    EXPECT_EQ(held.size(), shown.size()) << "an alert is in the inbox twice";
    for (const auto& alert : alerts()->getList())
      if (!held.contains(alert->notificationAlertId)) {
        ADD_FAILURE() << "alert " << alert->notificationAlertId << " is stored but not in the inbox";
        return;
      }
  }

  std::shared_ptr<WriteFailingBox::Disk> disk_;
};

TEST_F(AlertFullDisk, TheSignInSynchronisationEndsWithTheStorageErrorAtEveryRefusedWrite) {
  // A run with every write allowed counts them.
  ASSERT_EQ(ended(repository()->getNotificationFromServer()), "");
  const int writes = disk_->writes;
  ASSERT_GT(writes, 3);
  ASSERT_EQ(alerts()->getList().size(), kPlainAlerts + 4);
  for (int refused = 1; refused <= writes; ++refused) {
    emptyBoxes();
    disk_->failFrom = refused;
    const std::string error = ended(repository()->getNotificationFromServer());
    const std::string trace = "writes refused from " + std::to_string(refused) + " of " + std::to_string(writes);
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << trace << ": " << error;
    expectConsistent(trace);
    if (HasFailure()) return;
  }
}

TEST_F(AlertFullDisk, SyncEndsWithTheStorageErrorShownAtEveryRefusedWrite) {
  ASSERT_EQ(ended(repository()->getNotificationFromServer()), "");
  const auto controller = reactive::Container::instance().find<NotificationController>();
  disk_->writes = 0;
  ASSERT_EQ(ended(controller->syncNotifications()), "");
  const int writes = disk_->writes;
  ASSERT_GT(writes, 3);
  for (int refused = 1; refused <= writes; ++refused) {
    // Each Sync starts from a whole inbox, as the user's would.
    emptyBoxes();
    ASSERT_EQ(ended(repository()->getNotificationFromServer()), "");
    if (reactive::Snackbar* shown = reactive::Snackbar::current(navigator().stack()->window())) {
      shown->dismiss();
      ASSERT_TRUE(waitUntil([&] { return !reactive::Snackbar::current(navigator().stack()->window()); }));
    }
    disk_->writes = 0;
    disk_->failFrom = refused;
    const std::string trace = "writes refused from " + std::to_string(refused) + " of " + std::to_string(writes);
    EXPECT_EQ(ended(controller->syncNotifications()), "") << trace << ": the screen shows the failure";
    EXPECT_FALSE(controller->isSyncing()) << trace;
    const reactive::Snackbar* bar = reactive::Snackbar::current(navigator().stack()->window());
    ASSERT_TRUE(bar) << trace;
    EXPECT_EQ(bar->title(), "Failed!") << trace;
    EXPECT_TRUE(bar->message().contains(QLatin1String("No space left on device")))
        << trace << ": " << bar->message().toStdString();
    expectConsistent(trace);
    if (HasFailure()) return;
  }
}

TEST_F(AlertFullDisk, ARefusedSyncIsFinishedAtTheNextStart) {
  ASSERT_EQ(ended(repository()->getNotificationFromServer()), "");
  disk_->writes = 0;
  disk_->failFrom = 4;  // the inbox's first slice: the Sync leaves both boxes empty
  const auto first = reactive::Container::instance().find<NotificationController>();
  ASSERT_EQ(ended(first->syncNotifications()), "");
  ASSERT_EQ(inbox()->getList().size(), 0);

  // The next start, on a disk with room again: its own work alone refills both boxes.
  stopProgram();
  startProgram();
  EXPECT_EQ(ended(repository()->finishUnfinishedSync()), "");
  EXPECT_EQ(inbox()->getList().size(), kPlainAlerts + 4);
  EXPECT_EQ(alerts()->getList().size(), kPlainAlerts + 4);
}

}  // namespace
}  // namespace push
