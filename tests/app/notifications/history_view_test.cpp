#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "../push/push_fixture.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/widget/report_chart_carousel.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/app_bar.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace push {
namespace {

class HistoryView : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    reactive::Container::instance().find<UserNotificationModelBox>()->clearData();
    signIn();
    navigator().stack()->window()->resize(1100, 800);
    navigator().stack()->window()->show();
    navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  }
  UserNotificationView* openHistory(qint64 notificationId, qint64 notificationUserId) {
    auto* view = static_cast<UserNotificationView*>(makeUserNotificationView("Dashboard", notificationId, notificationUserId));
    navigator().push(view);
    const auto c = controller();
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    return view;
  }
  static std::shared_ptr<UserNotificationController> controller() {
    return reactive::Container::instance().find<UserNotificationController>();
  }
  int posts() const {
    const auto requests = server().requestsTo("/user-notification");
    return int(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "POST"; }));
  }
  static void swipe(QWidget* card) {
    const QPoint start(10, 50);
    QTest::mousePress(card, Qt::LeftButton, {}, start);
    QTest::mouseMove(card, start + QPoint(card->width() / 2, 0));
    QTest::mouseRelease(card, Qt::LeftButton, {}, start + QPoint(card->width() / 2, 0));
  }
};

TEST_F(HistoryView, ChartHistoryTurnsItsPagesDeletesByLinkAndKeepsTheLastReport) {
  auto* view = openHistory(501, 8501);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->cards().size(), 2);
  EXPECT_EQ(view->syncButton()->toolTip(), "Sync all history with server");
  UserNotificationHistoryCard* first = view->cards().first();
  const int charts = int(first->record().chartData.size());
  ASSERT_GT(charts, 1) << "the stand-in's first header carries several charts";
  ReportChartCarousel* carousel = first->carousel();
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->dots().size(), charts);
  EXPECT_TRUE(carousel->isAutoPlaying());
  carousel->dots().last()->click();
  EXPECT_EQ(carousel->currentPage(), charts - 1);
  carousel->next();
  EXPECT_EQ(carousel->currentPage(), charts - 1) << "no wrap-around from the last chart";
  ASSERT_TRUE(first->deleteButton());
  EXPECT_EQ(first->deleteButton()->text(), " Delete");
  ASSERT_TRUE(first->viewButton());
  EXPECT_FALSE(view->grab().toImage().isNull());

  swipe(first);
  auto* dialog = view->window()->findChild<reactive::MessageDialog*>("historyDeleteDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->confirmButton()->text(), "Delete") << "the swipe's button is the plain word";
  dialog->cancelButton()->click();
  EXPECT_EQ(posts(), 0);

  dialog = static_cast<reactive::MessageDialog*>(first->askDelete(false));
  EXPECT_EQ(dialog->title(), "Delete");
  EXPECT_EQ(dialog->message(), "Are you sure?");
  EXPECT_EQ(dialog->confirmButton()->text(), "DELETE");
  dialog->confirmButton()->click();
  ASSERT_TRUE(waitUntil([&] { return view->cards().size() == 1; }));
  EXPECT_EQ(posts(), 1);

  UserNotificationHistoryCard* last = view->cards().first();
  EXPECT_EQ(last->deleteButton(), nullptr) << "the last report has no delete link";
  swipe(last);
  auto* refusal = view->window()->findChild<reactive::MessageDialog*>("historyLastDialog");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->title(), "Can not delete last history");
  EXPECT_EQ(refusal->confirmButton()->text(), "CANCEL");
  refusal->confirmButton()->click();
  EXPECT_TRUE(last->isVisible());
  EXPECT_EQ(posts(), 1);

  QVariant answer;
  QObject::connect(view, &reactive::Page::popped, [&](const QVariant& result) { answer = result; });
  view->appBar()->backButton()->click();
  EXPECT_EQ(answer.toString(), "refresh");
}

TEST_F(HistoryView, TheCardsLinksAndTapFollowWhatTheReportHolds) {
  auto* view = openHistory(521, 8521);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->cards().size(), 1);
  const QString picture = controller()->userNotificationList().first()->image;
  ASSERT_FALSE(picture.isEmpty());
  const auto chart = [](BasicWidgetGroupId group) {
    auto payload = std::make_shared<DemoUsageModel>();
    payload->basicWidgetGroupId = group;
    return payload;
  };
  struct Case {
    const char* what;
    QString image;
    QList<std::shared_ptr<DemoUsageModel>> charts;
    bool view, dots, tapOpens;
  };
  const Case cases[] = {
      {"picture", picture, {}, true, false, true},
      {"neither", {}, {}, false, false, false},
      {"one chart", {}, {chart(BasicWidgetGroupId::none)}, true, false, false},
      {"one reading chart", {}, {chart(BasicWidgetGroupId::group2)}, true, false, true},
      {"two charts", {}, {chart(BasicWidgetGroupId::none), chart(BasicWidgetGroupId::none)}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = 77;
    record->image = c.image;
    record->isChartData = !c.charts.isEmpty();
    record->chartData = c.charts;
    controller()->userNotificationList = {record};
    ASSERT_EQ(view->cards().size(), 1);
    UserNotificationHistoryCard* card = view->cards().first();
    EXPECT_EQ(card->viewButton() != nullptr, c.view);
    EXPECT_EQ(card->carousel() && !card->carousel()->dots().isEmpty(), c.dots);
    EXPECT_EQ(card->carousel() && card->carousel()->isAutoPlaying(), c.dots);
    EXPECT_EQ(card->deleteButton(), nullptr) << "a single report";
    EXPECT_EQ(card->findChild<QLabel*>("historyNoImage") != nullptr, c.image.isEmpty() && c.charts.isEmpty());
    card->tap();
    EXPECT_EQ(navigator().current() != view, c.tapOpens);
    if (navigator().current() != view) navigator().back();
  }
}

TEST_F(HistoryView, AnEmptyHistorySaysSoAndSyncReloadsFromTheServerAndClearsTheDot) {
  auto* view = openHistory(999, 9999);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->body()->currentWidget(), view->messageLabel());
  EXPECT_EQ(view->messageLabel()->text(), "No History");
  controller()->isSyncing = true;
  EXPECT_TRUE(view->syncButton()->property("dot").toBool());
  server().clearRequests();
  view->syncButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !controller()->isSyncing(); }));
  EXPECT_FALSE(view->syncButton()->property("dot").toBool());
  const auto requests = server().requestsTo("/user-notification");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param("notification_id"), "999");
}

}  // namespace
}  // namespace push
