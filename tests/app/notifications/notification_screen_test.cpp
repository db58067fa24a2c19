#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "../push/push_fixture.h"
#include "../push/write_failing_box.h"
#include "app/controller/drawer/drawer_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "app/ui/view/notification/notification_delete_badge.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"
#include "ui/bottom_sheet.h"

namespace push {
namespace {

using Kind = NotificationListModel::RowKind;

// Fixture shared by the tests below: a signed-in user with a shown window, plus helpers to fill
// the inbox, open the page and find rows, dialogs and logged requests.
class NotificationScreen : public PushTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because signing in and showing the window both rely on the
    // program it sets up.
    PushTest::SetUp();
    signIn();
    showWindow();
  }
  // Looks the object up in the container on every call instead of keeping it, so a test that stops
  // and starts the program gets the new instance. A pointer taken before the restart would still
  // refer to the old one.
  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }
  std::shared_ptr<NotificationController> controller() const { return find<NotificationController>(); }
  // The demo user's alerts, synchronised as the sign-in does.
  void syncDemoAlerts() { run(find<AlertRepository>()->getNotificationFromServer()); }
  // An inbox message of the user from source "2".
  void addMessage(const QString& id, qint64 notificationId, const QString& created, const QString& type = "1",
                  const QString& source = "2") {
    // Type "1" is listed on the Alerts tab and "2" on the Reports tab. The source goes in as an
    // extra data entry; a message with a source other than the chosen one still counts as unviewed
    // but is left out of the tab's total.
    auto m = message(id, notificationId, kUser, created, type);
    m->data.push_back({QStringLiteral("alert_source_id"), source});
    run(inbox()->addData(m));
  }
  // Returns a fresh, filtered copy of the log, so calling it inside a wait sees requests that
  // arrived since the last call. Downloads are left out, which lets a test count reads and deletes
  // alone.
  std::vector<standin::LoggedRequest> posts() const {
    std::vector<standin::LoggedRequest> out;
    for (const auto& r : alertRequests())
      if (r.method == "POST") out.push_back(r);
    return out;
  }
  // Pushes the page and waits until its view is really visible, since geometry and visibility
  // checks mean nothing before that. It uses EXPECT because ASSERT cannot be used in a function
  // that returns a value; on failure the caller may therefore get null or a view that is not
  // shown.
  NotificationView* open(reactive::Page* page) {
    navigator().push(page);
    auto* view = page->findChild<NotificationView*>();
    EXPECT_TRUE(view && waitUntil([&] { return view->isVisible(); }));
    return view;
  }
  // Searches the whole window by object name and returns null when no such dialog is open, so
  // callers assert the result before using it.
  reactive::MessageDialog* dialog(const char* name) const {
    return navigator().stack()->window()->findChild<reactive::MessageDialog*>(QLatin1String(name));
  }
  // Gives the first row of the kind, or -1 when there is none. Opening a pile or reloading the
  // list changes the rows, so look the row up again after such a step.
  int rowOf(NotificationView* view, int type, Kind kind) const {
    auto* model = view->model(type);
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->kindAt(r) == kind) return r;
    return -1;
  }
  // visualRect is in viewport coordinates, so mouse events at this point must go to the list's
  // viewport and not to the list itself.
  QPoint rowCentre(NotificationView* view, int type, int row) const {
    return view->list(type)->visualRect(view->model(type)->index(row)).center();
  }
};

TEST_F(NotificationScreen, AReadPostsOnceAViewedMessageNeverAndARefusalSaysFailed) {
  syncDemoAlerts();
  auto c = controller();
  ASSERT_EQ(c->notifications().size(), 4);
  EXPECT_EQ(c->selectedAlertId(), 1004) << "the newest alert selects itself";
  server().clearRequests();

  // Searches the current list at each call. An unknown id gives a null pointer, and the callers
  // below dereference the result at once, so use it only with ids the demo data holds.
  const auto messageOf = [&](qint64 id) {
    for (const auto& m : c->notifications())
      if (NotificationController::notificationId(*m) == id) return m;
    return std::shared_ptr<AppRemoteMessageModel>();
  };
  // The result tells whether the message was found, not whether anything was sent: the first read
  // of 1001 posts, the second and the viewed 1003 return 1 without posting, and an unknown id
  // returns 0.
  EXPECT_EQ(c->readNotification(messageOf(1001)->messageId), 1);
  EXPECT_EQ(c->readNotification(messageOf(1001)->messageId), 1);
  EXPECT_EQ(c->readNotification(messageOf(1003)->messageId), 1) << "already viewed";
  EXPECT_EQ(c->readNotification(QStringLiteral("nobody")), 0);
  ASSERT_TRUE(waitUntil([&] { return posts().size() == 1; }));
  // Waiting for the first POST alone would miss a duplicate that arrives later, so the remaining
  // calls are allowed to end before the count is checked again.
  ASSERT_TRUE(waitForCalls());
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_NE(posts()[0].body.find("\"notification_alert_id\":1001"), std::string::npos) << posts()[0].body;
  // Selection follows the last message found, even one that was already viewed; the unknown id
  // read after it leaves the selection alone.
  EXPECT_EQ(c->selectedAlertId(), 1003);
  EXPECT_TRUE(messageOf(1001)->isViewed);
  EXPECT_FALSE(c->isLoading());

  // The refusal arrives with HTTP status 200 and a false status in the body, so this covers the
  // path where the transport succeeds but the server says no. Its message is the text the snackbar
  // must show.
  server().setFault("POST", "/user-alert-notification",
                    {.status = 200, .body = R"({"status": false, "message": "Not yours"})", .times = 1});
  c->readNotification(messageOf(1004)->messageId);
  ASSERT_TRUE(waitUntil([&] { return reactive::Snackbar::current(navigator().stack()->window()) != nullptr; }));
  const reactive::Snackbar* bar = reactive::Snackbar::current(navigator().stack()->window());
  EXPECT_EQ(bar->title(), "Failed!");
  EXPECT_EQ(bar->message(), "Not yours");
  EXPECT_TRUE(messageOf(1004)->isViewed) << "the local change stays";
}

TEST_F(NotificationScreen, ASyncAgainstAFailureKeepsEverythingAndStopsTurning) {
  syncDemoAlerts();
  auto* view = open(makeNotificationPage());
  auto c = controller();
  ASSERT_EQ(c->notifications().size(), 4);
  // The fault applies to one request only, so the second Sync further down gets a normal answer.
  server().setFault("GET", "/user-alert-notification", {.status = 500, .times = 1});
  view->syncButton()->click();
  // Checked right after the click with no wait: the icon has to start turning within the click
  // itself.
  EXPECT_TRUE(view->isSyncTurning());
  ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); }));
  EXPECT_FALSE(view->isSyncTurning());
  EXPECT_EQ(c->notifications().size(), 4);
  // The inbox and the alerts are separate stores, and a failed download must leave both with their
  // four entries.
  EXPECT_EQ(inbox()->getList().size(), 4);
  EXPECT_EQ(alerts()->getList().size(), 4);
  const reactive::Snackbar* bar = reactive::Snackbar::current(navigator().stack()->window());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->title(), "Failed!");

  // A good Sync downloads from id 0 and rebuilds the inbox, keeping the chosen alert.
  c->readNotification(c->notifications().last()->messageId);
  // The alert id is remembered rather than the message id, because a Sync gives every message a
  // new message id while the alert id stays the same.
  const qint64 chosen = c->selectedAlertId();
  server().clearRequests();
  view->syncButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); }));
  // The read's POST may still land after the clear: look at the first GET.
  const auto requests = alertRequests();
  const auto get = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; });
  ASSERT_NE(get, requests.end());
  EXPECT_EQ(get->param("sync_notification_alert_id"), "0");
  EXPECT_EQ(c->notifications().size(), 4);
  EXPECT_EQ(c->selectedAlertId(), chosen);
}

TEST_F(NotificationScreen, AFailedFocusFetchClearsTheLoadingFlagAndKeepsTheFocus) {
  addMessage("f1", 999999, "2024-05-01 10:00:00");
  const auto focused = inbox()->getList().first();
  // Focus is set on the message object taken from the inbox, which gives letFocus an alert to
  // fetch; that fetch then meets the fault below.
  inbox()->setFocused(focused);
  server().setFault("GET", "/user-alert-notification", {.status = 500, .times = 1});
  auto c = controller();
  // run waits for the task to end and hands back its outcome, so the loading flag is checked after
  // the failure has been handled.
  const auto outcome = run(c->letFocus());
  EXPECT_EQ(outcome.message, "Internal server error");
  EXPECT_FALSE(c->isLoading());
  // The failed fetch does not use up the focus: the message is still marked afterwards.
  EXPECT_EQ(inbox()->getFocused().size(), 1);
}

TEST_F(NotificationScreen, PilesSelectionAndTheDeleteOfEverySelectedMessageInOneRequest) {
  // Gives ids 500 to 502, dated 1 to 3 May 2024, all from the default source, so they gather into
  // one pile of three.
  for (int i = 0; i < 3; ++i)
    addMessage(QStringLiteral("a%1").arg(i), 500 + i, QStringLiteral("2024-05-0%1 10:00:00").arg(i + 1));
  addMessage("r0", 600, "2024-05-05 10:00:00", "2");
  addMessage("x0", 700, "2024-05-06 10:00:00", "1", "8");
  auto* view = open(makeNotificationPage());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->tabBar()->currentIndex(), 0);
  // Of the four alerts, a0 to a2 come from the chosen source and x0 from source "8", hence a total
  // of 3 here and an unviewed count of 4 on the next line.
  EXPECT_EQ(view->totalLabel(1)->text(), "TOTAL : 3") << "the chosen source only";
  EXPECT_EQ(view->unViewedCount(1), 4) << "the counter counts every source";
  const int pile = rowOf(view, 1, Kind::pile);
  ASSERT_GE(pile, 0);
  EXPECT_EQ(view->model(1)->index(pile).data(NotificationListModel::PileCountRole).toInt(), 3);
  // Headings are rows of the model as well, so the row just above the pile is the heading of its
  // group.
  EXPECT_EQ(view->model(1)->index(pile - 1).data().toString(), "Older");

  // Press-and-hold on the pile selects all three.
  QTest::mousePress(view->list(1)->viewport(), Qt::LeftButton, {}, rowCentre(view, 1, pile));
  // The button stays down during this wait because the hold has to last long enough to count as a
  // long press. Releasing first would turn it into a tap.
  ASSERT_TRUE(waitUntil([&] { return !view->selectedMessageIds().isEmpty(); })) << "held long enough";
  QTest::mouseRelease(view->list(1)->viewport(), Qt::LeftButton, {}, rowCentre(view, 1, pile));
  EXPECT_EQ(view->selectedMessageIds().size(), 3);
  EXPECT_TRUE(view->selectAllBox()->isVisible());
  EXPECT_EQ(view->deleteBadge()->count(), 3);
  // Selection mode hides Sync; it must be back once the delete has emptied the selection, as
  // checked at the end.
  EXPECT_FALSE(view->syncButton()->isVisible());

  // Both tabs were listed: Select All takes the messages of both and of both sources.
  view->tabBar()->setCurrentIndex(1);
  view->selectAllBox()->click();
  // Five are a0, a1, a2, r0 and x0. Showing the Reports tab just before is what brings r0 in.
  EXPECT_EQ(view->selectedMessageIds().size(), 5);
  server().clearRequests();
  view->deleteBadge()->click();
  auto* ask = dialog("deleteSelectedDialog");
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->message(), "Do you want to proceed with the removal of all selected notifications?");
  // isHidden reports only whether the label itself was hidden, so the check does not depend on the
  // dialog being on screen yet.
  EXPECT_FALSE(ask->iconLabel()->isHidden()) << "the delete icon before the question";
  EXPECT_EQ(ask->iconLabel()->pixmap().deviceIndependentSize(), QSizeF(40, 40));
  EXPECT_EQ(ask->confirmButton()->text(), "DELETE");
  ask->confirmButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !posts().empty(); }));
  ASSERT_TRUE(waitForCalls());
  // One POST must carry the five ids; a delete sent message by message would show up here as
  // several requests.
  ASSERT_EQ(posts().size(), 1u);
  for (const char* id : {"500", "501", "502", "600", "700"})
    EXPECT_NE(posts()[0].body.find(id), std::string::npos) << id << " in " << posts()[0].body;
  EXPECT_TRUE(controller()->notifications().isEmpty());
  EXPECT_TRUE(inbox()->getList().isEmpty());
  EXPECT_TRUE(view->selectedMessageIds().isEmpty());
  EXPECT_TRUE(view->syncButton()->isVisible());
}

TEST_F(NotificationScreen, ASwipeAsksFirstAndCancelKeepsTheRow) {
  addMessage("a0", 500, "2024-05-01 10:00:00");
  auto* view = open(makeNotificationPage());
  const int row = rowOf(view, 1, Kind::message);
  ASSERT_GE(row, 0);
  auto* viewport = view->list(1)->viewport();
  // Starting 200 pixels left of the centre leaves room for the 400 pixel drag, which ends 200
  // pixels right of it.
  const QPoint start = rowCentre(view, 1, row) - QPoint(200, 0);
  QTest::mousePress(viewport, Qt::LeftButton, {}, start);
  // Sends twenty moves of 20 pixels, so the list sees a gradual drag and not a single jump.
  for (int dx = 20; dx <= 400; dx += 20) {
    // A drag move has no changed button but reports the left one as held. sendEvent delivers it
    // before returning, so the moves arrive in order between the press and the release.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(dx, 0), viewport->mapToGlobal(start + QPoint(dx, 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(400, 0));
  auto* ask = dialog("swipeDeleteDialog");
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->title(), "Are you sure?");
  // CANCEL is the default and holds the focus: Enter or a hasty second press keeps the row.
  EXPECT_TRUE(ask->cancelButton()->isDefault());
  EXPECT_FALSE(ask->confirmButton()->isDefault());
  EXPECT_EQ(ask->focusWidget(), ask->cancelButton());
  QTest::keyClick(ask, Qt::Key_Return);
  EXPECT_EQ(controller()->notifications().size(), 1);
  // With -1 no row is left in the swiped position after the cancel.
  EXPECT_EQ(view->list(1)->swipeRow(), -1);
}

TEST_F(NotificationScreen, TheWideLayoutStaysAndBackFollowsTheFlag) {
  syncDemoAlerts();
  // A page beneath the inbox gives the later Back something to return to.
  navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  auto* view = open(makeNotificationPage());
  EXPECT_FALSE(view->isWideScreen());
  EXPECT_FALSE(view->detailPane(1)->isVisible());
  navigator().stack()->window()->resize(1100, 700);
  ASSERT_TRUE(waitUntil([&] { return view->detailCard(1) != nullptr; }));
  EXPECT_TRUE(view->isWideScreen());
  // With no row tapped yet, the pane shows the alert that selected itself, the newest.
  EXPECT_EQ(view->detailCard(1)->alert().notificationAlertId, 1004);
  navigator().stack()->window()->resize(800, 700);
  // The resize reaches the view later, so without this wait the next checks could pass on the old
  // width and prove nothing.
  ASSERT_TRUE(waitUntil([&] { return view->width() <= 800; })) << "laid out at the new width";
  EXPECT_TRUE(view->isWideScreen()) << "narrowing keeps the wide layout";
  EXPECT_TRUE(view->detailPane(1)->isVisible());

  // A tap on an unviewed row reads it and shows its alert with the arrow.
  view->setUserType(NotificationUserType::admin);
  view->tapRow(1, rowOf(view, 1, Kind::pile));  // opens the pile
  // Searched after the pile is opened, since messages inside a closed pile have no rows of their
  // own. The row stays -1 if 1002 is not listed.
  int row = -1;
  for (int r = 0; r < view->model(1)->rowCount(); ++r)
    if (view->model(1)->index(r).data(NotificationListModel::NotificationIdRole).toLongLong() == 1002) row = r;
  ASSERT_GE(row, 0);
  // Taken before the tap so that the check holds for any starting count: reading one unviewed
  // alert must lower it by exactly one.
  const int before = view->unViewedCount(1);
  view->tapRow(1, row);
  EXPECT_EQ(view->unViewedCount(1), before - 1);
  EXPECT_TRUE(view->model(1)->index(row).data(NotificationListModel::ArrowRole).toBool());
  // The card for another alert may still be standing when the tap returns, so the wait asks for
  // the alert id and not just for a card.
  ASSERT_TRUE(
      waitUntil([&] { return view->detailCard(1) && view->detailCard(1)->alert().notificationAlertId == 1002; }));
  // Grabbing renders the wide layout, so its painting code runs as part of the test.
  EXPECT_FALSE(view->grab().isNull());

  // From the drawer, Back closes the screen; from a foreground push with the flag false, it goes
  // to the modules page.
  const int depth = navigator().depth();
  view->back();
  EXPECT_TRUE(waitUntil([&] { return navigator().depth() == depth - 1; }));
  // The 2 opens the Reports tab, which has index 1, and false is the flag that makes Back lead to
  // the modules page instead of closing the screen.
  auto* pushed = open(makeNotificationView(2, false));
  EXPECT_EQ(pushed->tabBar()->currentIndex(), 1);
  pushed->back();
  EXPECT_TRUE(waitUntil([&] { return navigator().current()->objectName() == QStringLiteral("ModulesPage"); }))
      << navigator().current()->objectName().toStdString();
}

// The tab's unread badge stands over the list it counts: while the tab shows its progress
// indicator instead (a Sync's reload), no count stands over it.
TEST_F(NotificationScreen, TheTabBadgeFollowsTheListItStandsOver) {
  syncDemoAlerts();
  auto* view = open(makeNotificationPage());
  auto c = controller();
  auto* tabs = view->findChild<QTabBar*>(QStringLiteral("notificationTabs"));
  ASSERT_TRUE(tabs);
  // Counts clearly red, nearly opaque pixels in the first tab's icon, so the test sees what is
  // painted and not only the number behind it. A pixel of (220, 40, 40) counts and (220, 150, 40)
  // does not. An empty icon gives an image of height 0 and so a count of 0.
  const auto redInBadge = [&] {
    const QImage icon = tabs->tabIcon(0).pixmap(tabs->iconSize(), 2.0).toImage();
    int red = 0;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        const QColor p = icon.pixelColor(x, y);
        red += p.alpha() > 200 && p.red() > 180 && p.green() < 110 && p.blue() < 110;
      }
    return red;
  };
  ASSERT_EQ(view->unViewedCount(1), 3);
  EXPECT_EQ(view->tabBadgeCount(1), 3);
  // Asks for more than 20 pixels so that a few stray ones cannot pass for a badge.
  EXPECT_GT(redInBadge(), 20);
  // Setting the status directly puts the tab into its loading state without a request. The view
  // must react within the assignment, as the next line checks it without waiting.
  c->status = LoadStatus::loading();
  EXPECT_EQ(view->tabBadgeCount(1), 0);
  EXPECT_EQ(redInBadge(), 0) << "a count over the progress indicator";
  c->status = LoadStatus::success();
  EXPECT_GT(redInBadge(), 20);
}

TEST_F(NotificationScreen, AnEmptyInboxSaysSoOnBothTabsAndReportsOnlyLeaveTheAlertsListEmpty) {
  navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  auto* view = open(makeNotificationPage());
  EXPECT_EQ(view->statusText(1)->text(), "No Alerts");
  EXPECT_EQ(view->statusText(2)->text(), "No Reports");
  const int depth = navigator().depth();
  // The empty page is closed before the report is added, so the second page builds its lists from
  // an inbox that already holds it.
  navigator().back();
  ASSERT_TRUE(waitUntil([&] { return navigator().depth() == depth - 1; }));
  addMessage("r0", 600, "2024-05-05 10:00:00", "2");
  view = open(makeNotificationPage());
  EXPECT_EQ(view->totalLabel(1)->text(), "TOTAL : 0");
  EXPECT_EQ(view->model(1)->rowCount(), 0);
  // One report makes two rows because the group heading above it is a row too, while the Alerts
  // model stays without even a heading.
  EXPECT_EQ(view->model(2)->rowCount(), 2);
}

TEST_F(NotificationScreen, SelectAllTakesTheMessagesOfTheTabsShownSinceTheScreenOpened) {
  addMessage("a0", 500, "2024-05-01 10:00:00");
  addMessage("a1", 501, "2024-05-02 10:00:00", "1", "8");
  addMessage("r0", 600, "2024-05-03 10:00:00", "2");
  auto* view = open(makeNotificationPage());
  ASSERT_EQ(view->tabBar()->currentIndex(), 0);
  struct Step {
    const char* what;
    int showTab;  // -1 keeps the tab
    // Compares message ids exactly. a1 is from source "8" and is expected in every step, though
    // the tab's total leaves that source out.
    QSet<QString> selected;
  };
  // The Reports tab's messages join only once that tab has been shown; both sources count.
  const Step steps[] = {
      {"only the Alerts tab shown", -1, {"a0", "a1"}},
      {"Reports shown, then back on Alerts", 1, {"a0", "a1", "r0"}},
      {"still after going back", 0, {"a0", "a1", "r0"}},
  };
  for (const Step& step : steps) {
    // A step with a tab goes to Reports first and then to its own tab: showTab 1 therefore stays
    // on Reports, and showTab 0 ends on Alerts after Reports was shown. The first step must run
    // before these, because a tab once shown keeps counting.
    if (step.showTab >= 0) {
      view->tabBar()->setCurrentIndex(1);
      view->tabBar()->setCurrentIndex(step.showTab);
    }
    const int type = view->tabBar()->currentIndex() == 0 ? 1 : 2;
    // rowOf gives -1 for a kind that is absent, so the larger result is a usable row whether the
    // tab lists a single message or a pile. Only when both are absent does the assertion below
    // fail.
    const int row = std::max(rowOf(view, type, Kind::message), rowOf(view, type, Kind::pile));
    ASSERT_GE(row, 0) << step.what;
    view->longPressRow(type, row);
    ASSERT_TRUE(view->selectAllBox()->isVisible()) << step.what;
    view->selectAllBox()->click();
    EXPECT_EQ(view->selectedMessageIds(), step.selected) << step.what;
    // A second click on the box clears the selection, so the next step starts from nothing.
    view->selectAllBox()->click();
    EXPECT_TRUE(view->selectedMessageIds().isEmpty()) << step.what;
  }
}

// Each Sync gives every message a new id: Select All takes the messages listed now, not the ids of
// the lists the Syncs replaced, and deleting the selection removes exactly those.
TEST_F(NotificationScreen, SelectAllAfterThreeSyncsTakesTheListedMessagesAndDeletesExactlyThose) {
  server().addShowcaseAlerts();  // a report beside five alerts: the Reports tab is never shown
  syncDemoAlerts();
  auto* view = open(makeNotificationPage());
  auto c = controller();
  // Repeating the Sync is the point: ids kept from any replaced list would pile up and make the
  // selection larger than the list.
  for (int i = 0; i < 3; ++i) {
    view->syncButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); })) << "Sync " << i + 1;
  }
  ASSERT_EQ(c->notifications().size(), 6);
  // The expected sets are built from the controller after the last Sync, because message ids from
  // before it no longer exist. Message ids are compared with the view and alert ids with the
  // request body.
  QSet<QString> alertsListed;
  QSet<qint64> alertIds;
  for (const auto& m : c->notifications())
    if (NotificationController::messageType(*m) == 1) {
      alertsListed.insert(m->messageId);
      alertIds.insert(NotificationController::notificationId(*m));
    }
  ASSERT_EQ(alertsListed.size(), 5);

  view->longPressRow(1, std::max(rowOf(view, 1, Kind::message), rowOf(view, 1, Kind::pile)));
  ASSERT_TRUE(view->selectAllBox()->isVisible());
  view->selectAllBox()->click();
  EXPECT_EQ(view->deleteBadge()->text(), "5") << "the bar counts what the Alerts tab lists";
  EXPECT_EQ(view->selectedMessageIds(), alertsListed);
  EXPECT_EQ(view->listedMessageIds(), alertsListed) << "no id of a replaced list is kept";

  server().clearRequests();
  view->deleteBadge()->click();
  auto* ask = dialog("deleteSelectedDialog");
  ASSERT_TRUE(ask);
  ask->confirmButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !posts().empty(); }));
  ASSERT_TRUE(waitForCalls());
  ASSERT_EQ(posts().size(), 1u);
  const auto body = nlohmann::json::parse(posts()[0].body);
  const auto sent = body.at("multi_notification_alert_ids").get<std::vector<qint64>>();
  EXPECT_EQ(QSet<qint64>(sent.begin(), sent.end()), alertIds);
  // The set comparison above ignores repeats, so the size check is what catches an id sent twice.
  EXPECT_EQ(sent.size(), 5u) << posts()[0].body;
  ASSERT_EQ(inbox()->getList().size(), 1);
  EXPECT_EQ(NotificationController::notificationId(*inbox()->getList().first()), 1005) << "the report stays";
  EXPECT_EQ(c->notifications().size(), 1);
  EXPECT_TRUE(view->listedMessageIds().isEmpty());
  EXPECT_FALSE(view->deleteBadge()->isVisible());
}

// A Sync empties the screen's list before it asks the server: the user sees the loading state,
// not the messages being replaced, then the refilled list; after a failure the list the inbox
// kept.
TEST_F(NotificationScreen, ASyncShowsTheLoadingStateUntilTheRefill) {
  struct Case {
    const char* what;
    int status;  // of the held synchronisation answer; 0 answers normally
  };
  // Both cases use the same screen in turn, so the second also shows that the list left by a good
  // Sync survives a failed one.
  const Case cases[] = {{"a good Sync", 0}, {"a failed Sync", 500}};
  syncDemoAlerts();
  auto* view = open(makeNotificationPage());
  auto c = controller();
  auto* busy = view->findChild<QWidget*>(QStringLiteral("notificationTab1"))->findChild<QProgressBar*>();
  ASSERT_TRUE(busy);
  for (const Case& test : cases) {
    ASSERT_TRUE(view->list(1)->isVisible()) << test.what;
    ASSERT_GT(view->model(1)->rowCount(), 0) << test.what;
    // The answer waits at "sync" until released, which keeps the Sync halfway for as long as the
    // checks below need. Status 0 leaves the answer normal and 500 makes it fail once released.
    server().setFault("GET", "/user-alert-notification", {.hold = "sync", .status = test.status, .times = 1});
    view->syncButton()->click();
    // Once the request is held, the download has surely begun and cannot finish, so the loading
    // state can be checked without a race.
    ASSERT_TRUE(waitUntil([&] { return server().heldAt("sync") == 1; })) << test.what;
    EXPECT_TRUE(busy->isVisible()) << test.what;
    EXPECT_FALSE(view->list(1)->isVisible()) << test.what;
    EXPECT_EQ(view->model(1)->rowCount(), 0) << test.what;
    EXPECT_EQ(view->tabBadgeCount(1), 0) << test.what;
    EXPECT_TRUE(view->isSyncTurning()) << test.what;
    server().release("sync");
    ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); })) << test.what;
    EXPECT_FALSE(busy->isVisible()) << test.what;
    EXPECT_TRUE(view->list(1)->isVisible()) << test.what;
    EXPECT_EQ(c->notifications().size(), 4) << test.what;
    // The label counts the chosen source on this tab only, hence 2 although the controller holds 4
    // messages.
    EXPECT_EQ(view->totalLabel(1)->text(), "TOTAL : 2") << test.what;
    EXPECT_EQ(view->tabBadgeCount(1), view->unViewedCount(1)) << test.what;
    EXPECT_GT(view->unViewedCount(1), 0) << test.what;
  }
}

// While a Sync runs, the Sync button cannot be pressed again, and a press sends nothing.
TEST_F(NotificationScreen, ASecondSyncPressDuringASyncSendsNothing) {
  syncDemoAlerts();
  auto* view = open(makeNotificationPage());
  auto c = controller();
  server().clearRequests();
  server().setFault("GET", "/user-alert-notification", {.hold = "sync", .times = 1});
  QTest::mouseClick(view->syncButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("sync") == 1; }));
  EXPECT_FALSE(view->syncButton()->isEnabled());
  // A disabled button ignores both a mouse click and click(), so neither of these two presses
  // reaches the controller.
  QTest::mouseClick(view->syncButton(), Qt::LeftButton);
  view->syncButton()->click();
  // Were the button pressable, the controller still refuses a second Sync.
  startDetached(c->syncNotifications());
  server().release("sync");
  ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); }));
  // A wrongly sent second download might still be on its way when the first Sync ends, so the
  // calls must finish before the GETs are counted.
  ASSERT_TRUE(waitForCalls());
  const auto requests = alertRequests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }), 1);
  EXPECT_TRUE(view->syncButton()->isEnabled());
  EXPECT_EQ(c->notifications().size(), 4);
}

// A Sync refused by a full disk is finished at the next start: until that ends, the screen shows
// the Sync under way (the loading state, the icon turning, Sync not pressable), whether it was
// opened before the finishing began or while it runs; then every alert of the server.
TEST_F(NotificationScreen, AfterARestartAnUnfinishedSyncShowsUnderWayUntilItIsFinished) {
  struct Case {
    const char* what;
    bool openedFirst;  // the screen opened before the finishing begins
  };
  const Case cases[] = {{"opened while it runs", false}, {"opened before it begins", true}};
  constexpr int kMore = 6;  // alerts the server gains after the refused Sync
  // Counts what the server holds: 4 at first, 10 after the first case and 16 after the second.
  int expected = 4;
  for (const Case& test : cases) {
    // A Sync the disk refuses from its first box write: the mark stays, the inbox keeps the old
    // messages, which no longer are every alert of the server.
    syncDemoAlerts();
    // One disk object is shared by the inbox and the alerts, so setting failFrom to 1 makes both
    // refuse from the first write on.
    auto disk = std::make_shared<WriteFailingBox::Disk>();
    WriteFailingBox::install(*inbox(), disk);
    WriteFailingBox::install(*alerts(), disk);
    disk->failFrom = 1;
    run(controller()->syncNotifications());
    ASSERT_EQ(inbox()->getList().size(), expected) << test.what;
    // The argument is the number of alerts beyond the first four, not the number to add: the first
    // case passes 4 + 6 - 4 = 6 for 10 in total, the second 10 + 6 - 4 = 12 for 16.
    server().seedAlerts(expected + kMore - 4);
    expected += kMore;
    // The restart comes after the refused Sync because the mark it left is what
    // finishUnfinishedSync acts on. Objects fetched before this point belong to the stopped
    // program, so the view and controller are fetched anew below.
    stopProgram();
    startProgram();
    showWindow();

    server().clearRequests();
    server().setFault("GET", "/user-alert-notification", {.hold = "finish", .times = 1});
    // The page opens either here, before the finishing starts, or further down once its request is
    // held; from there on both cases must look the same.
    NotificationView* view = test.openedFirst ? open(makeNotificationPage()) : nullptr;
    startDetached(find<AlertRepository>()->finishUnfinishedSync());
    ASSERT_TRUE(waitUntil([&] { return server().heldAt("finish") == 1; })) << test.what;
    if (!view) view = open(makeNotificationPage());
    auto c = controller();
    auto* busy = view->findChild<QWidget*>(QStringLiteral("notificationTab1"))->findChild<QProgressBar*>();
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->isVisible()) << test.what;
    EXPECT_FALSE(view->list(1)->isVisible()) << test.what;
    EXPECT_EQ(view->model(1)->rowCount(), 0) << test.what;
    EXPECT_TRUE(view->isSyncTurning()) << test.what;
    EXPECT_FALSE(view->syncButton()->isEnabled()) << test.what;
    // Pressed while disabled; the single GET counted at the end proves that it sent nothing.
    view->syncButton()->click();

    server().release("finish");
    ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); })) << test.what;
    EXPECT_FALSE(busy->isVisible()) << test.what;
    EXPECT_TRUE(view->list(1)->isVisible()) << test.what;
    EXPECT_EQ(c->notifications().size(), expected) << test.what;
    EXPECT_EQ(inbox()->getList().size(), expected) << test.what;
    EXPECT_TRUE(view->syncButton()->isEnabled()) << test.what;
    // The finishing runs without the user having asked for it, and its success must bring up no
    // message.
    EXPECT_FALSE(reactive::Snackbar::current(navigator().stack()->window())) << test.what;
    ASSERT_TRUE(waitForCalls()) << test.what;
    const auto requests = alertRequests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }), 1)
        << test.what << ": the finishing's download alone";
    // Closes this case's page so that the next one starts without it on the stack.
    navigator().back();
  }
}

// A synchronisation under way (the sign-in's, the push entry screen's) keeps Sync refused and
// turning until it ends; then the screen lists what it stored.
TEST_F(NotificationScreen, ASynchronisationUnderWayKeepsSyncRefusedUntilItEnds) {
  auto* view = open(makeNotificationPage());
  auto c = controller();
  server().clearRequests();
  server().setFault("GET", "/user-alert-notification", {.hold = "signin", .times = 1});
  // Started through the repository and not the controller, so the screen has to notice a
  // synchronisation it did not begin itself.
  startDetached(find<AlertRepository>()->getNotificationFromServer());
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("signin") == 1; }));
  EXPECT_TRUE(view->isSyncTurning());
  EXPECT_FALSE(view->syncButton()->isEnabled());
  // Were the button pressable, the controller still refuses.
  startDetached(c->syncNotifications());
  server().release("signin");
  // The controller's flag covers the repository's synchronisation too, so it turns false only
  // after the held download has ended.
  ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); }));
  ASSERT_TRUE(waitForCalls());
  const auto requests = alertRequests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "GET"; }), 1);
  EXPECT_TRUE(view->syncButton()->isEnabled());
  EXPECT_EQ(c->notifications().size(), 4);
}

// The drawer's Notifications counter never counts an inbox being rewritten: while the start
// finishes an unfinished Sync it shows nothing, then the true figure; during a later Sync it
// keeps that last whole figure until the refill, then shows the new one.
TEST_F(NotificationScreen, TheDrawerCounterShowsNothingOrTheLastWholeFigureWhileASyncRuns) {
  // A Sync the disk refuses: the mark stays, and the inbox keeps the four messages it had, a
  // part of what the server holds by the next start.
  syncDemoAlerts();
  auto disk = std::make_shared<WriteFailingBox::Disk>();
  WriteFailingBox::install(*inbox(), disk);
  WriteFailingBox::install(*alerts(), disk);
  disk->failFrom = 1;
  run(controller()->syncNotifications());
  // This is the figure that must not appear in the drawer after the restart: it is non-zero, so
  // counting the old inbox would show.
  ASSERT_EQ(inbox()->unViewedCount(), 3);
  server().seedAlerts(20);
  stopProgram();
  startProgram();
  showWindow();

  server().setFault("GET", "/user-alert-notification", {.hold = "finish", .times = 1});
  startDetached(find<AlertRepository>()->finishUnfinishedSync());
  SideDrawer drawer;
  drawer.resize(320, 800);
  drawer.show();
  auto* badge = drawer.findChild<QLabel*>(QStringLiteral("unviewedBadge"));
  ASSERT_TRUE(badge);
  // Reads the badge as the user would: a hidden badge gives an empty string whatever text it still
  // carries. isVisibleTo asks about the badge within the drawer, not about the drawer's own place
  // on the screen.
  const auto shown = [&] { return badge->isVisibleTo(&drawer) ? badge->text() : QString(); };
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("finish") == 1; }));
  EXPECT_EQ(shown(), "") << "the finishing's partial inbox is counted";
  server().release("finish");
  // The server holds 4 + 20 = 24 alerts. Waiting for the badge as well matters, because the inbox
  // can be full a moment before the drawer has counted it.
  ASSERT_TRUE(waitUntil([&] { return inbox()->getList().size() == 24 && shown() != ""; }));
  const QString whole = QString::number(inbox()->unViewedCount());
  EXPECT_EQ(shown(), whole);

  // Replaces the earlier 20, giving 4 + 25 = 29 alerts for the next Sync.
  server().seedAlerts(25);
  server().setFault("GET", "/user-alert-notification", {.hold = "sync", .times = 1});
  startDetached(controller()->syncNotifications());
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("sync") == 1; }));
  // Asks for a recount in the middle of the Sync, the moment when a plain count of the inbox would
  // be wrong; the badge must keep its last figure.
  drawer.drawerController()->setUnViewedCount();
  EXPECT_EQ(shown(), whole) << "during the Sync";
  server().release("sync");
  ASSERT_TRUE(waitUntil([&] { return inbox()->getList().size() == 29 && !controller()->isSyncing(); }));
  EXPECT_EQ(shown(), QString::number(inbox()->unViewedCount()));
  // Guards the line above: if the new figure equalled the old one, a badge that never changed
  // would pass.
  EXPECT_NE(shown(), whole);
}

TEST_F(NotificationScreen, AnAlertSheetTakesThreeQuartersOfANarrowWindowWhileItLoadsAndAfter) {
  syncDemoAlerts();
  QWidget* window = navigator().stack()->window();
  window->resize(800, 600);
  auto* view = open(makeNotificationPage());
  ASSERT_FALSE(view->isWideScreen());
  view->setUserType(NotificationUserType::admin);
  const int pile = rowOf(view, 1, Kind::pile);
  if (pile >= 0) view->tapRow(1, pile);  // opens the pile
  // Looked up after the pile is opened, because opening it shifts the rows and may be what makes a
  // message row exist at all.
  const int row = rowOf(view, 1, Kind::message);
  ASSERT_GE(row, 0);
  view->tapRow(1, row);
  auto* sheet = window->findChild<ui::BottomSheet*>();
  ASSERT_TRUE(sheet);
  // Three quarters of the 600 pixel window is 450. It is checked before and after the card
  // arrives, so the sheet may not jump when the content replaces the loading state.
  EXPECT_TRUE(waitUntil([&] { return sheet->panel()->height() == 450; })) << "while the alert loads";
  ASSERT_TRUE(waitUntil([&] { return sheet->findChild<UserAlertCard*>() != nullptr; }));
  EXPECT_TRUE(waitUntil([&] { return sheet->panel()->height() == 450; })) << "with the alert shown";
  // QRect::bottom() is the last row inside the rectangle, so a panel that touches the lower edge
  // of a 600 pixel window ends at 599.
  EXPECT_EQ(sheet->panel()->geometry().bottom(), window->height() - 1);
}

// A page opened from a sheet (here an alert's attachment) comes on top of the sheet; back on the
// inbox the sheet is there again.
TEST_F(NotificationScreen, APageOpenedFromTheSheetCoversItAndBackShowsItAgain) {
  syncDemoAlerts();
  QWidget* window = navigator().stack()->window();
  window->resize(800, 600);
  auto* view = open(makeNotificationPage());
  ASSERT_FALSE(view->isWideScreen());
  const int pile = rowOf(view, 1, Kind::pile);
  if (pile >= 0) view->tapRow(1, pile);
  ui::BottomSheet* sheet = nullptr;
  QToolButton* attachment = nullptr;
  // Tries the messages one by one until an alert with an attachment turns up. The loop then stops
  // with that sheet still open, which the rest of the test needs.
  for (int row = 0; row < view->model(1)->rowCount() && !attachment; ++row) {
    if (view->model(1)->kindAt(row) != Kind::message) continue;
    view->tapRow(1, row);
    sheet = nullptr;
    // A sheet closed in an earlier round may still be a child of the window, so the visible one is
    // picked instead of the first one found.
    for (auto* open : window->findChildren<ui::BottomSheet*>())
      if (open->isVisible()) sheet = open;
    ASSERT_TRUE(sheet);
    // The attachment button belongs to the loaded card, so searching before the card exists would
    // wrongly pass over an alert that has one.
    ASSERT_TRUE(waitUntil([&] { return sheet->findChild<UserAlertCard*>() != nullptr; }));
    attachment = sheet->findChild<QToolButton*>(QStringLiteral("alertAttachment0"));
    // Closed before the next row is tapped, so that no more than one sheet is visible at a time.
    if (!attachment) sheet->close();
  }
  ASSERT_TRUE(attachment) << "the demo has an alert with an attachment";
  reactive::Page* inbox = navigator().current();
  attachment->click();
  ASSERT_TRUE(waitUntil([&] { return navigator().current() != inbox; }));
  // The sheet is hidden and not destroyed: the same pointer is used again after Back, when the
  // sheet must return at its former height.
  EXPECT_FALSE(sheet->isVisible()) << "the attachment shows, not the sheet over it";
  navigator().back();
  ASSERT_EQ(navigator().current(), inbox);
  EXPECT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
  EXPECT_EQ(sheet->panel()->height(), 450);
}

}  // namespace
}  // namespace push
