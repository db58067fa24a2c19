/*
 * Exercises the report controllers directly, without their pages: tests call the loading methods,
 * then read the lists, the boxes, the request log and the progress dialog. Work whose result is
 * needed at once goes through run(), while a refresh of all is started without waiting so that it
 * can be looked at midway. Holding the server's answers decides where it stands at that moment.
 * Boxes and controllers are shared through the container, so a test that wants a new controller
 * removes the old one first.
 */
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <chrono>

#include "../push/push_fixture.h"
#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/ui/widget/refresh_progress_dialog.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"

namespace push {
namespace {

using Header = OnDemandUserNotificationListController::Header;

class ReportControllers : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    headers()->clearData();
    find<UserNotificationModelBox>()->clearData();
    find<LoadFullNotificationImageModelBox>()->clearData();
    signIn();
  }
  // The default locale belongs to the whole process; without the reset, a test that switched to
  // German would change the texts later tests see.
  void TearDown() override {
    QLocale::setDefault(QLocale(QLocale::English));
    PushTest::TearDown();
  }
  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }
  std::shared_ptr<OnDemandUserNotificationListModelBox> headers() const {
    return find<OnDemandUserNotificationListModelBox>();
  }
  // Asks the container on each call, so after a remove() it yields a new controller and not the
  // one a test held before.
  std::shared_ptr<OnDemandUserNotificationListController> listController() const {
    return find<OnDemandUserNotificationListController>();
  }
  std::vector<standin::LoggedRequest> onDemandRequests() const {
    return server().requestsTo("/on-demand-user-notification");
  }
  size_t dashboardRequests() const { return server().requestsTo("/user-dashboard").size(); }
  // Five cached type-1 headers of the user; the last subscription is unknown to the server.
  void cacheFiveHeaders() {
    // Two id series run side by side: notificationId counts up from 601, while notificationUserId
    // is the subscription from this table. "Header 3", for example, is 603 with subscription 8511.
    const qint64 subscriptions[] = {8501, 8502, 8511, 8521, 9999};
    for (int i = 0; i < 5; ++i) {
      auto h = std::make_shared<OnDemandUserNotificationListModel>();
      h->notificationId = 601 + i;
      h->notificationUserId = subscriptions[i];
      h->typeId = QStringLiteral("1");
      h->notificationName = QStringLiteral("Header %1").arg(i + 1);
      h->userId = kUser;
      headers()->putData(h);
    }
  }
  // Searches below the stack because that is the parent the tests hand to the dialog. Null when no
  // such child exists.
  RefreshProgressDialog* dialog() const { return navigator().stack()->findChild<RefreshProgressDialog*>(); }
};

TEST_F(ReportControllers, ACachedLoadAsksOneSyncQuestionAServerLoadClearsTheFlag) {
  // Fills the box with the server's type 1 list, so that the load below finds it cached. Clearing
  // the log afterwards leaves only the controller's own requests to count.
  run(find<DashboardRepository>()->getOnDemandUserNotificationList(false, 1));
  server().clearRequests();
  auto controller = listController();
  run(controller->getOnDemandUserNotificationList(true, 1));
  ASSERT_EQ(onDemandRequests().size(), 1u);
  EXPECT_EQ(onDemandRequests()[0].query, "type_id=1&sync_notification_id=502");
  EXPECT_EQ(controller->onDemandNotificationList().size(), 2);
  EXPECT_EQ(controller->status().kind, LoadStatus::Kind::success);

  // Raised by hand so that the check below proves the server load lowers it. The log is not
  // cleared from here on, so the counts add up: 1, then 2, then 4.
  controller->isSyncing = true;
  run(controller->getOnDemandUserNotificationList(false, 1));
  ASSERT_EQ(onDemandRequests().size(), 2u);
  EXPECT_EQ(onDemandRequests()[1].query, "type_id=1&per_page=1000");
  EXPECT_FALSE(controller->isSyncing());

  run(controller->getOnDemandUserNotificationList(true, 3));
  EXPECT_EQ(onDemandRequests().size(), 4u) << "nothing cached of type 3: its list, then the sync question";
  // Spent on the type 2 list, whose failure must end up in the status as text and not just as an
  // error kind.
  server().setFault("GET", "/on-demand-user-notification", {.status = 500, .times = 1});
  run(controller->getOnDemandUserNotificationList(false, 2));
  EXPECT_EQ(controller->status().kind, LoadStatus::Kind::error);
  EXPECT_EQ(controller->status().message, "Internal server error");
}

TEST_F(ReportControllers, CancelDuringTheThirdOfFiveRefreshesEndsAfterItAndClosesTheDialog) {
  cacheFiveHeaders();
  auto controller = listController();
  run(controller->getOnDemandUserNotificationList(true, 1));
  // The first two refreshes go through; the third stays held while the dialog is looked at.
  server().setFault("GET", "/user-dashboard", {.hold = "refresh"});
  // Two passes are handed out before any request is sent, so the first two go straight through and
  // the hold catches the third.
  server().release("refresh", 2);
  auto refresh = controller->loadAllImages(navigator().stack());
  // Both conditions matter: three requests have been sent, and the third is the one waiting. Two
  // of five are done, so refreshCount() reads 5 - 2 = 3, counting the one still running.
  ASSERT_TRUE(waitUntil([&] { return dashboardRequests() == 3 && server().heldAt("refresh") == 1; }));
  // A QPointer turns null if the dialog is deleted, so the last check can accept a dialog that is
  // either closed or gone.
  QPointer<RefreshProgressDialog> shown = dialog();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->progressText()->text(), "Refreshing Header 3");
  EXPECT_EQ(controller->refreshCount(), 3);
  // Cancelling does not cut off the running request. It only changes the text and hides the
  // button, and the loop stops once the third answer is in, so requests four and five are never
  // sent.
  shown->cancelButton()->click();
  EXPECT_EQ(shown->progressText()->text(), "Cancelling...");
  EXPECT_TRUE(shown->cancelButton()->isHidden());
  server().release("refresh");
  ASSERT_TRUE(waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(dashboardRequests(), 3u);
  // Count and cancel flag must both return to their resting values, or the next refresh of all
  // would start out as already cancelled.
  EXPECT_EQ(controller->refreshCount(), 0);
  EXPECT_FALSE(controller->isRefreshCancel());
  EXPECT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); })) << "the dialog is closed";
}

TEST_F(ReportControllers, ARefreshRecordsTheNewReportAndARefusalLeavesTheHeaderAsItWas) {
  run(find<DashboardRepository>()->getOnDemandUserNotificationList(false, 1));
  auto controller = listController();
  run(controller->getOnDemandUserNotificationList(true, 1));
  const Header before = controller->onDemandNotificationList()[1];  // 501
  ASSERT_EQ(before->notificationId, 501);
  // Values are copied out because the header is shared and a refresh may change the same object.
  const QString image = before->lastImage;
  const qint64 count = before->countUserNotifications;

  // The refusal is in the body while the HTTP status is 200, so the controller has to read the
  // answer itself. It applies once, and the second loadImage() gets a normal report.
  server().setFault("GET", "/user-dashboard", {.status = 200, .body = R"({"status": false})", .times = 1});
  run(controller->loadImage(8501));
  Header after = controller->onDemandNotificationList()[1];
  // The refreshing mark has to come off after a refusal as well, even though nothing else in the
  // header changes.
  EXPECT_FALSE(after->isRefreshing);
  EXPECT_EQ(after->countUserNotifications, count);
  EXPECT_EQ(after->lastImage, image);

  run(controller->loadImage(8501));
  after = controller->onDemandNotificationList()[1];
  // List and box must move together: from a count of 2, both would read 3.
  EXPECT_EQ(after->countUserNotifications, count + 1);
  EXPECT_EQ(headers()->getCountUserNotifications(501), count + 1);
  const qint64 fresh = after->lastUserNotificationId;
  EXPECT_TRUE(find<LoadFullNotificationImageModelBox>()->isExist(idKey(fresh)));
  // The full picture is expected as soon as loadImage() ends, but the report's own row may arrive
  // later, hence the wait.
  EXPECT_TRUE(waitUntil([&] { return find<UserNotificationModelBox>()->isExist(idKey(fresh)); }));
}

TEST_F(ReportControllers, AControllerDeletedMidRefreshTakesItsDialogAndLeavesNoRefreshingMark) {
  cacheFiveHeaders();
  auto controller = listController();
  run(controller->getOnDemandUserNotificationList(true, 1));
  server().setFault("GET", "/user-dashboard", {.hold = "refresh"});
  auto refresh = controller->loadAllImages(navigator().stack());
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("refresh") == 1; }));
  QPointer<RefreshProgressDialog> shown = dialog();
  ASSERT_TRUE(shown);
  // The container and the local pointer both own the controller, so both have to let go before it
  // is destroyed with its refresh still running.
  reactive::Container::instance().remove<OnDemandUserNotificationListController>();
  controller.reset();
  EXPECT_TRUE(!shown || !shown->isVisible());
  // The answer arrives after the controller is gone. The task must still finish, and the log stays
  // at one request of the five.
  server().release("refresh");
  EXPECT_TRUE(waitUntil([&] { return refresh.isReady(); }));
  EXPECT_EQ(dashboardRequests(), 1u) << "the refresh of all ends with its controller";
  // A new controller shows no header as refreshing.
  auto fresh = listController();
  // Reads from the box, so a refreshing mark stored there by the destroyed controller would show
  // up here.
  run(fresh->getOnDemandUserNotificationList(true, 1));
  for (const Header& h : fresh->onDemandNotificationList()) EXPECT_FALSE(h->isRefreshing) << h->notificationId;
}

TEST_F(ReportControllers, TheProgressDialogSpeaksTheUsersLanguage) {
  auto controller = listController();
  controller->refreshName = QStringLiteral("Energy overview");
  QImage english, german;
  // Each round stores its picture through the pointer, so the two can be compared after the loop.
  for (const auto& [language, cancel, image] :
       {std::tuple{QLocale::English, "Cancel", &english}, std::tuple{QLocale::German, "Abbrechen", &german}}) {
    // Has to be set before the dialog is created for its texts to follow the language. Only the
    // button changes; the progress line is the same in both rounds.
    QLocale::setDefault(QLocale(language));
    QPointer<RefreshProgressDialog> shown = controller->showLoadingDialog(navigator().stack());
    EXPECT_EQ(shown->cancelButton()->text(), cancel);
    EXPECT_EQ(shown->progressText()->text(), "Refreshing Energy overview");
    EXPECT_EQ(shown->cancelButton()->width(), 100);
    *image = shown->grab().toImage();
    // Esc does nothing.
    QTest::keyClick(shown, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
  }
  // A null picture would differ from the German one as well and let the comparison below pass for
  // nothing.
  EXPECT_FALSE(english.isNull());
  EXPECT_NE(english, german);
}

TEST_F(ReportControllers, ReportControllersReadTheirOwnPagesArgumentsAndARefusedDeleteSaysFailed) {
  run(find<DashboardRepository>()->getOnDemandUserNotificationList(false, 1));
  // Passes the argument a page's route would carry. No load is called here: the controller starts
  // its own and the test just waits for it.
  auto reports = findWithArguments<UserNotificationController>({{"notification_id", 501}});
  ASSERT_TRUE(waitUntil([&] { return reports->status().kind == LoadStatus::Kind::success; }));
  ASSERT_EQ(reports->userNotificationList().size(), 2);
  EXPECT_EQ(server().requestsTo("/user-notification")[0].param("notification_id"), "501");

  server().setFault("POST", "/user-notification", {.status = 200, .body = R"({"status": false})", .times = 1});
  // The refused delete must leave both entries in the list and tell the user through the snackbar.
  run(reports->deleteUserNotification(reports->userNotificationList()[0]->userNotificationId, 501));
  const reactive::Snackbar* bar = reactive::Snackbar::current(navigator().stack()->window());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->title(), "Failed!");
  EXPECT_EQ(bar->message(), "Internal Error!");
  EXPECT_EQ(reports->userNotificationList().size(), 2);

  auto image = findWithArguments<LoadFullNotificationImageController>({{"user_notification_id", 1}});
  ASSERT_TRUE(waitUntil([&] { return image->status().kind == LoadStatus::Kind::error; }));
  EXPECT_EQ(image->status().message, "Status Failed");
  // Still registered, the controller for id 1 could be handed out again, and the new argument 9001
  // would go unread.
  reactive::Container::instance().remove<LoadFullNotificationImageController>();
  image = findWithArguments<LoadFullNotificationImageController>({{"user_notification_id", 9001}});
  ASSERT_TRUE(waitUntil([&] { return image->status().kind == LoadStatus::Kind::success; }));
  EXPECT_EQ(image->fullImage()->userNotificationId, 9001);
}

}  // namespace
}  // namespace push
