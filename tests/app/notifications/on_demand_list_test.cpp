/*
 * Opens the on-demand list page in a real window, lets its controller load headers from the
 * fixture's server or from the boxes, and reads the resulting widgets back. The boxes are emptied
 * before each test, so a cached list comes from something the same test did. Boxes and controllers
 * are shared through the container, which is why open() drops the old controller before building a
 * page. Faults go onto the server ahead of the click or load they are meant to hit. One test skips
 * the list and builds cards straight from made-up headers.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <chrono>

#include "../push/push_fixture.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/view/dashboard/on_demand_notification_card.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/dashboard/shimmer/on_demand_ui_shimmar_widget.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/refresh_progress_dialog.h"
#include "app/ui/widget/report_chart_carousel.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"

namespace push {
namespace {

using Header = OnDemandUserNotificationListController::Header;

// Gives a small plain picture in the base64 form that a header's lastImage holds. QImage::save()
// opens the closed buffer for writing by itself and fills bytes through it.
QString pngBase64() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

// Only the group is set, because the cases below differ in nothing but how the card treats a
// chart's group.
std::shared_ptr<DemoUsageModel> chartOf(BasicWidgetGroupId group) {
  auto chart = std::make_shared<DemoUsageModel>();
  chart->basicWidgetGroupId = group;
  return chart;
}

class OnDemandListScreen : public PushTest {
 protected:
  // Rows left in a box by an earlier test could turn a server load into a cached one, so all three
  // are cleared before signing in. The window has to be shown because Qt reports a child as
  // visible only when its window is. The Home page gives every later push something to return to.
  void SetUp() override {
    PushTest::SetUp();
    find<OnDemandUserNotificationListModelBox>()->clearData();
    find<UserNotificationModelBox>()->clearData();
    find<LoadFullNotificationImageModelBox>()->clearData();
    signIn();
    navigator().stack()->window()->resize(1100, 800);
    navigator().stack()->window()->show();
    navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  }
  // The tests rely on repeated calls giving the same object until it is removed, so that they look
  // at the very controller the page works with.
  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }
  // As the drawer opens it: a fresh controller each time.
  OnDemandUserNotificationListView* open(int typeId) {
    // With the old controller still registered, the page could pick up its finished status, and
    // the wait below would end before the new load had begun.
    reactive::Container::instance().remove<OnDemandUserNotificationListController>();
    auto* page = static_cast<OnDemandUserNotificationListPage*>(makeOnDemandUserNotificationListPage("List", typeId));
    navigator().push(page);
    const auto c = find<OnDemandUserNotificationListController>();
    // An error ends this wait as well, so failed loads still return a view whose message can be
    // read. A null result means time ran out, and callers assert on it before using the view.
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    // A cached or fresh list is followed by the sync question; it is let through first.
    if (c->status().kind == LoadStatus::Kind::success && !waitUntil([&] { return asked("sync_notification_id"); }))
      return nullptr;
    return page->view();
  }
  // Cards can be replaced when the list changes, so look the card up again after a refresh instead
  // of keeping the pointer.
  static OnDemandNotificationCard* cardOf(OnDemandUserNotificationListView* view, qint64 notificationId) {
    for (OnDemandNotificationCard* card : view->cards())
      if (card->header().notificationId == notificationId) return card;
    return nullptr;
  }
  // Counts from the last clearRequests(), so a test that expects an exact number clears the log
  // just before the action it measures.
  size_t requests(const char* path) const { return server().requestsTo(path).size(); }
  // Matches a piece of the query text in any logged list request, whatever its type_id.
  bool asked(const char* query) const {
    for (const auto& r : server().requestsTo("/on-demand-user-notification"))
      if (r.query.find(query) != std::string::npos) return true;
    return false;
  }
  // More than a handful of colours: something is drawn.
  static bool drawn(QWidget* widget) {
    // Samples every second pixel in both directions. An evenly filled area yields a handful of
    // colours at most, while chart lines and smoothed text pass ten easily.
    const QImage image = widget->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return colours.size() > 10;
  }
};

TEST_F(OnDemandListScreen, TheServersHeadersShowAsCardsInTheWindowsColumns) {
  auto* view = open(1);
  ASSERT_TRUE(view);
  // The body switches between the card grid and a message label, so the current widget tells
  // whether the load ended in cards or in text.
  EXPECT_EQ(view->body()->currentWidget(), view->grid());
  ASSERT_EQ(view->cards().size(), 2);
  EXPECT_EQ(view->refreshAllButton()->toolTip(), "Refresh all dashboard from server");
  EXPECT_EQ(view->syncButton()->toolTip(), "Sync all dashboard with server");
  EXPECT_TRUE(view->appBar()->menuButton() && view->appBar()->menuButton()->isVisible()) << "the drawer's page";

  OnDemandNotificationCard* two = cardOf(view, 501);
  ASSERT_TRUE(two && two->carousel());
  EXPECT_EQ(two->carousel()->dots().size(), 2);
  EXPECT_TRUE(two->carousel()->isAutoPlaying());
  // With two pages, two steps go from 0 to 1 and back to 0; a carousel that stopped at its end
  // would stay on 1. Nothing waits between the steps, so autoplay has no chance to add one.
  two->carousel()->next();
  two->carousel()->next();
  EXPECT_EQ(two->carousel()->currentPage(), 0) << "the list's carousel wraps around";
  ASSERT_TRUE(two->historyButton());
  EXPECT_EQ(two->historyButton()->text(), " History (2)");
  EXPECT_EQ(two->historyButton()->toolTip(), "View history for this dashboard");
  EXPECT_EQ(two->refreshButton()->toolTip(), "Refresh this dashboard from server");
  ASSERT_TRUE(two->viewButton());
  EXPECT_EQ(two->viewButton()->toolTip(), "View this dashboard in full screen");
  OnDemandNotificationCard* one = cardOf(view, 502);
  ASSERT_TRUE(one && one->carousel());
  // A single chart leaves nothing to page through: no dots and no autoplay.
  EXPECT_TRUE(one->carousel()->dots().isEmpty());
  EXPECT_FALSE(one->carousel()->isAutoPlaying());
  EXPECT_TRUE(drawn(one->carousel())) << "the chart is drawn";

  QWidget* window = navigator().stack()->window();
  // 1365 and 1366 sit on either side of the step from two columns to three, so a comparison that
  // is off by one pixel fails here.
  for (const auto& [width, columns] : {std::pair{1023, 1}, {1365, 2}, {1366, 3}, {1920, 4}}) {
    window->resize(width, 800);
    // The resize has to reach the grid's layout before its column count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->grid()->columns(), columns) << width;
  }

  // Type 3 entries are called "frame" where type 1 says "dashboard", both on the page's button and
  // on each card. This open replaces the controller, so the first view is not used again.
  auto* frames = open(3);
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->refreshAllButton()->toolTip(), "Refresh all frame from server");
  ASSERT_FALSE(frames->cards().isEmpty());
  EXPECT_EQ(frames->cards().first()->refreshButton()->toolTip(), "Refresh this frame from server");
}

TEST_F(OnDemandListScreen, EachCardShowsWhatItsHeaderHolds) {
  // The first five fields after the label go into the header; the rest is what the card must make
  // of them. tapOpens tells whether tapping the report leads to the full picture page.
  struct Case {
    const char* what;
    QString typeId;
    QString image;
    QList<std::shared_ptr<DemoUsageModel>> charts;
    qint64 count;
    const char* shows;  // the object shown in the report area
    bool actions, history, view, tapOpens;
  };
  const QString picture = pngBase64();
  // A count of 0 removes both the history and the view button, yet a picture still opens on a tap.
  // Without picture or chart, a count of 1 keeps history but not view. A picture that cannot be
  // decoded still counts as one for the view button and the tap. For charts the group decides the
  // tap: group2 opens, none does not. The action row is hidden only for type 2 with a count of 3.
  const Case cases[] = {
      {"frame to come", "2", picture, {}, 3, "onDemandPending", false, true, true, true},
      {"frame without history", "2", picture, {}, 0, "onDemandPending", true, false, false, true},
      {"picture without history", "1", picture, {}, 0, "reportPicture", true, false, false, true},
      {"neither", "1", {}, {}, 1, "onDemandNoImage", true, true, false, false},
      {"undecodable",
       "1",
       QStringLiteral("bm90IGEgcGljdHVyZQ=="),
       {},
       1,
       "onDemandImageFailed",
       true,
       true,
       true,
       true},
      {"reading chart", "1", {}, {chartOf(BasicWidgetGroupId::group2)}, 1, "reportCarousel", true, true, true, true},
      {"other chart", "1", {}, {chartOf(BasicWidgetGroupId::none)}, 1, "reportCarousel", true, true, true, false},
  };
  const auto controller = find<OnDemandUserNotificationListController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto header = std::make_shared<OnDemandUserNotificationListModel>();
    header->notificationUserId = 1;
    header->lastUserNotificationId = 77;
    header->typeId = c.typeId;
    header->lastImage = c.image;
    // Derived from the list so that the flag and the charts cannot disagree within a case.
    header->isChartData = !c.charts.isEmpty();
    header->chartData = c.charts;
    header->countUserNotifications = c.count;
    OnDemandNotificationCard card(0, header, "dashboard", controller);
    card.resize(400, OnDemandNotificationCard::kHeight);
    // The action row's isVisible() would be false for every case if the card itself were not
    // shown.
    card.show();
    // findChild() searches descendants only, so the report area's own name is compared separately.
    EXPECT_TRUE(card.reportArea()->objectName() == c.shows || card.reportArea()->findChild<QWidget*>(c.shows))
        << card.reportArea()->objectName().toStdString();
    EXPECT_EQ(card.actionRow()->isVisible(), c.actions);
    // Checks that the buttons exist, not that they are visible: in the first case both are there
    // while the row holding them is hidden.
    EXPECT_EQ(card.historyButton() != nullptr, c.history);
    EXPECT_EQ(card.viewButton() != nullptr, c.view);
    EXPECT_EQ(card.refreshButton()->text(), " Refresh");
    card.tapReport();
    EXPECT_EQ(navigator().current()->objectName() == "LoadFullNotificationImageView", c.tapOpens);
    // Goes back only if the tap opened the page. Left open, it would make the next case look as if
    // its tap had opened it too.
    if (navigator().current()->objectName() == "LoadFullNotificationImageView") navigator().back();
  }
  // This card has no parent to delete it, hence the explicit delete below.
  auto* pending = [&] {
    auto header = std::make_shared<OnDemandUserNotificationListModel>();
    header->typeId = QStringLiteral("2");
    header->lastImage = picture;
    return new OnDemandNotificationCard(0, header, "frame", controller);
  }();
  EXPECT_TRUE(
      pending->findChild<QLabel*>("onDemandPending")->text().startsWith("This content will be available shortly."));
  delete pending;

  // A portrait window cuts the name to 30 characters; a landscape one shows it whole.
  auto header = std::make_shared<OnDemandUserNotificationListModel>();
  header->notificationName = QStringLiteral("A name that is much longer than thirty characters");
  // Each parent is declared before its card, so the card is destroyed first and takes itself off
  // the parent; the other order would make the parent delete an object on the stack.
  QWidget portrait;
  portrait.resize(500, 900);
  OnDemandNotificationCard cut(0, header, "dashboard", controller, &portrait);
  // "A name that is much longer tha" is exactly 30 characters; the dots are added on top of the
  // limit.
  EXPECT_EQ(cut.findChild<QLabel*>("onDemandName")->text(), "A name that is much longer tha...");
  QWidget landscape;
  landscape.resize(900, 500);
  OnDemandNotificationCard whole(0, header, "dashboard", controller, &landscape);
  EXPECT_EQ(whole.findChild<QLabel*>("onDemandName")->text(), header->notificationName);
}

TEST_F(OnDemandListScreen, RefreshShowsThePlaceholderThenTheNewReportWithItsCount) {
  auto* view = open(1);
  ASSERT_TRUE(view);
  OnDemandNotificationCard* card = cardOf(view, 502);
  ASSERT_TRUE(card && card->historyButton());
  const qint64 count = card->header().countUserNotifications;
  EXPECT_EQ(card->historyButton()->text(), QStringLiteral(" History (%1)").arg(count));
  // Holding the one answer keeps the placeholder on screen until the test has seen it; otherwise
  // it could come and go between two polls.
  server().setFault("GET", "/user-dashboard", {.hold = "refresh", .times = 1});
  server().clearRequests();
  card->refreshButton()->click();
  ASSERT_TRUE(waitUntil([&] {
    return server().heldAt("refresh") == 1 && !view->grid()->findChildren<OnDemandUiShimmarWidget*>().isEmpty();
  }));
  server().release("refresh");
  ASSERT_TRUE(waitUntil([&] {
    // Searches anew on each poll because the old card may be gone, and tolerates null while the
    // placeholder stands in its place.
    OnDemandNotificationCard* fresh = cardOf(view, 502);
    return fresh && fresh->historyButton()->text() == QStringLiteral(" History (%1)").arg(count + 1);
  }));
  EXPECT_TRUE(view->grid()->findChildren<OnDemandUiShimmarWidget*>().isEmpty());
  EXPECT_EQ(requests("/user-dashboard"), 1u);
}

// Two headers mean two requests, one after the other. The button shows how many are left, counting
// the one running: "2", then "1", then empty.
TEST_F(OnDemandListScreen, RefreshAllCountsDownAndIgnoresTapsWhileItRuns) {
  auto* view = open(1);
  ASSERT_TRUE(view);
  const auto controller = find<OnDemandUserNotificationListController>();
  server().setFault("GET", "/user-dashboard", {.hold = "refresh"});
  server().clearRequests();
  view->refreshAllButton()->click();
  ASSERT_TRUE(waitUntil([&] { return server().heldAt("refresh") == 1; }));
  EXPECT_EQ(requests("/user-dashboard"), 1u);
  EXPECT_EQ(view->refreshAllButton()->text(), "2");
  // The first refresh is still held, so both taps land while the controller is busy. One dialog
  // now and no list request at the end show that neither started anything.
  view->refreshAllButton()->click();
  view->syncButton()->click();
  EXPECT_EQ(navigator().stack()->window()->findChildren<RefreshProgressDialog*>().size(), 1);
  server().release("refresh", 1);
  ASSERT_TRUE(waitUntil([&] { return view->refreshAllButton()->text() == "1"; }));
  server().release("refresh");
  // The totals are final only once loading has ended, so they are compared after this wait.
  ASSERT_TRUE(waitUntil([&] { return !controller->isLoading(); }));
  EXPECT_EQ(view->refreshAllButton()->text(), "");
  EXPECT_EQ(requests("/user-dashboard"), 2u);
  EXPECT_EQ(requests("/on-demand-user-notification"), 0u) << "the sync tap was ignored";
  server().clearFaults();
}

TEST_F(OnDemandListScreen, AHistoryThatAnswersReloadsTheListFromTheBox) {
  auto* view = open(1);
  ASSERT_TRUE(view);
  OnDemandNotificationCard* card = cardOf(view, 501);
  ASSERT_TRUE(card && card->historyButton());
  card->historyButton()->click();
  ASSERT_EQ(navigator().current()->objectName(), "UserNotificationView");
  ASSERT_TRUE(waitUntil([&] { return requests("/user-notification") > 0; }));
  // Opening the list already sent requests to the same path, which would spoil the exact count
  // below.
  server().clearRequests();
  navigator().current()->findChild<AppBar*>()->backButton()->click();
  ASSERT_TRUE(waitUntil([&] { return requests("/on-demand-user-notification") == 1; }));
  // 502 is the higher of the two cached ids, 501 and 502. The absence of a per_page query shows
  // that the list itself was not fetched again.
  EXPECT_EQ(server().requestsTo("/on-demand-user-notification")[0].query, "type_id=1&sync_notification_id=502")
      << "the cached list, then the sync question";
}

TEST_F(OnDemandListScreen, NoHeadersSayNoneAndAFailureShowsItsText) {
  // Used up by the first request to the path, which is the list itself; later requests get the
  // normal answer.
  server().setFault("GET", "/on-demand-user-notification", {.status = 200, .body = R"({"data": []})", .times = 1});
  auto* view = open(1);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->body()->currentWidget(), view->messageLabel());
  EXPECT_EQ(view->messageLabel()->text(), "None");
  // Nothing is cached for type 2, so the load must go to the server and meet this failure. As the
  // status is then not success, open() returns without waiting for a sync question.
  server().setFault("GET", "/on-demand-user-notification", {.status = 500, .times = 1});
  view = open(2);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->messageLabel()->text(), "Internal server error");
  EXPECT_TRUE(view->syncButton()->isEnabled()) << "the actions stay usable";
}

}  // namespace
}  // namespace push
