/*
 * Checks the report carousel, the fading picture and the history page that holds such cards. The
 * carousel and picture tests need no server: they set an animation's time by hand and read colours
 * out of a grab, so no real waiting decides the result. The HistoryView tests sign in, open the
 * page through its factory and wait for the controller's load to end before they look at cards.
 * From there they either act on the cards and count the POST requests, or assign the controller's
 * list directly and look at the cards the view makes of it.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>

#include "../push/push_fixture.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/widget/report_chart_carousel.h"
#include "app/ui/widget/report_picture.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/app_bar.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace push {
namespace {

// A page of one colour, so that a grab tells which page shows where.
QWidget* colourPage(Qt::GlobalColor colour) {
  // A child widget doesn't fill its own background by default, so without autoFillBackground the
  // palette's colour would not show in the grab.
  auto* page = new QWidget;
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colour);
  page->setPalette(palette);
  return page;
}

// The colours at a quarter and three quarters of the page's width.
std::pair<QColor, QColor> leftAndRight(ReportChartCarousel& carousel) {
  // On a carousel 300 wide the samples are at x 75 and x 225, one in each half. At half a slide
  // each half belongs to another page, so the pair tells the direction of the movement.
  const QImage image = carousel.grab().toImage();
  return {image.pixelColor(carousel.width() / 4, 50), image.pixelColor(carousel.width() * 3 / 4, 50)};
}

// Turns slide over 3 seconds, the new page coming in from the end side (the left when right to
// left); halfway both pages show. A dot tapped mid-slide slides on from there to its page, and
// a page before the current one comes in from the start side.
TEST(ReportCarouselSlide, TurnsSlideBetweenPagesAndADotTapMidSlideEndsOnItsPage) {
  struct Case {
    Qt::LayoutDirection direction;
    QColor towardsStart, towardsEnd;  // halfway through the first turn: the red page goes, green comes
  };
  for (const Case& c : {Case{Qt::LeftToRight, Qt::red, Qt::green}, Case{Qt::RightToLeft, Qt::green, Qt::red}}) {
    SCOPED_TRACE(c.direction == Qt::LeftToRight ? "left to right" : "right to left");
    ReportChartCarousel carousel({colourPage(Qt::red), colourPage(Qt::green), colourPage(Qt::blue)}, true);
    carousel.setLayoutDirection(c.direction);
    carousel.resize(300, 120);
    carousel.show();
    // Collects every pageChanged in order, so that a missing, repeated or late signal shows up in
    // the comparison.
    QList<int> changes;
    QObject::connect(&carousel, &ReportChartCarousel::pageChanged, [&](int page) { changes.append(page); });
    const bool ltr = c.direction == Qt::LeftToRight;
    // Turns a start and end pair into left and right: sides(red, green) is red on the left when
    // left to right, and green on the left when right to left.
    const auto sides = [&](QColor start, QColor end) { return ltr ? std::pair{start, end} : std::pair{end, start}; };

    // The current page and the signal change at once, while the slide is still at its beginning;
    // code that reads currentPage must not wait for the animation.
    carousel.next();
    EXPECT_EQ(carousel.currentPage(), 1) << "the new page counts from the start of the turn";
    EXPECT_EQ(changes, QList<int>{1});
    ASSERT_EQ(carousel.slide()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(carousel.slide()->duration(), 3000);
    // Half of 3000 ms moves the pages by 150 of 300 pixels: left to right, red still covers x 75
    // and green has reached x 225.
    carousel.slide()->setCurrentTime(1500);
    EXPECT_EQ(leftAndRight(carousel), (std::pair{QColor(c.towardsStart), QColor(c.towardsEnd)}));
    carousel.slide()->setCurrentTime(3000);
    EXPECT_EQ(leftAndRight(carousel), (std::pair{QColor(Qt::green), QColor(Qt::green)}));

    // This turn, green to blue, is left halfway on purpose so that the dot is tapped while two
    // pages are in view.
    carousel.next();
    carousel.slide()->setCurrentTime(1500);
    carousel.dots()[0]->click();
    EXPECT_EQ(carousel.currentPage(), 0);
    // The new slide takes the frame as it stood at the tap. Left to right, green held the left
    // half and blue the right; half a width later blue is out, green is at x 225 and red at x 75.
    carousel.slide()->setCurrentTime(1500);
    // The half-turned frame (green going, blue coming) moves towards the end; red comes in.
    EXPECT_EQ(leftAndRight(carousel), sides(Qt::red, Qt::green));
    carousel.slide()->setCurrentTime(3000);
    EXPECT_EQ(leftAndRight(carousel), (std::pair{QColor(Qt::red), QColor(Qt::red)}));
    // Page 2 is recorded although its turn was cut short, since a page counts from the start of
    // its turn.
    EXPECT_EQ(changes, (QList<int>{1, 2, 0}));
  }
}

// A card beneath the carousel that counts the presses reaching it.
class PressedCard : public QWidget {
 public:
  int presses = 0;

 protected:
  // Qt passes a mouse press that a child leaves unaccepted on to its parent, so a count of 1 shows
  // that the carousel reacted to the press without keeping it.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The auto-play state is read while the button is down and again after its release: the hold lasts
// as long as the press and needs no further call to end.
TEST(ReportCarouselSlide, APressHoldsTheAutoPlayAndStillReachesTheCard) {
  PressedCard card;
  auto* carousel = new ReportChartCarousel({colourPage(Qt::red), colourPage(Qt::green)}, true, &card);
  card.resize(300, 120);
  // No layout places the carousel here, so it is sized by hand to cover the card; the press at
  // 150, 50 would otherwise land elsewhere.
  carousel->resize(300, 120);
  card.show();
  ASSERT_TRUE(carousel->isAutoPlaying());
  QTest::mousePress(carousel, Qt::LeftButton, {}, QPoint(150, 50));
  EXPECT_FALSE(carousel->isAutoPlaying());
  EXPECT_EQ(card.presses, 1);
  QTest::mouseRelease(carousel, Qt::LeftButton, {}, QPoint(150, 50));
  EXPECT_TRUE(carousel->isAutoPlaying());
}

// The picture fades in from its first frame; when the fade is over it is the picture itself,
// and stays so.
TEST(ReportPictureFade, TheFirstFrameIsFadedAndTheLastIsThePictureItself) {
  // The picture and the widget are both 60 by 40, so fitting needs no scaling and the final frame
  // can be compared pixel by pixel.
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::red);
  ReportPicture picture(image, ReportPicture::Scale::fit);
  picture.resize(60, 40);
  // This grab paints the first frame. It has to come before the fade is checked as running and
  // before its time is moved.
  const QColor first = picture.grab().toImage().pixelColor(30, 20);
  ASSERT_EQ(picture.fade()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(picture.fade()->duration(), 200);
  picture.fade()->setCurrentTime(100);
  const QColor middle = picture.grab().toImage().pixelColor(30, 20);
  picture.fade()->setCurrentTime(200);
  // QImage counts images of different formats as unequal, so the grab is brought to the source's
  // format before the comparison.
  const QImage last = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(first, QColor(Qt::red)) << "not opaque at first";
  // Red has no green: the green of the background beneath fades out.
  EXPECT_LT(middle.green(), first.green());
  EXPECT_GT(middle.green(), 0);
  // The remaining green must be less than half of what it was: from 240 at first, a linear fade
  // would leave 120 and fail, while 60 passes with 180 above 60.
  EXPECT_GT(first.green() - middle.green(), middle.green()) << "ease-out: more than half the way at half time";
  EXPECT_EQ(last, image);
  // Showing the widget leads to further painting; a fade that began anew with it would make the
  // grab differ from the image.
  picture.show();
  EXPECT_EQ(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), image) << "later frames stay opaque";
}

// Each test starts signed in, with the stored history emptied and a Home page beneath the history,
// so going back has a page to return to.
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
    auto* view =
        static_cast<UserNotificationView*>(makeUserNotificationView("Dashboard", notificationId, notificationUserId));
    navigator().push(view);
    const auto c = controller();
    // Returns nullptr if the load is still running when the wait gives up. A load that ended with
    // no reports still returns the view, which the test of the empty history relies on.
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    return view;
  }
  static std::shared_ptr<UserNotificationController> controller() {
    return reactive::Container::instance().find<UserNotificationController>();
  }
  // The same path also serves the GET that loads the list, so requests are told apart by method; a
  // delete shows here as one POST.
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
  // The count comes from the record itself, so the checks on dots and pages follow the server's
  // data instead of a fixed number.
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

  // The swipe's question is cancelled, and the POST count of 0 proves that neither the swipe nor
  // the cancelling sent anything.
  swipe(first);
  auto* dialog = view->window()->findChild<reactive::MessageDialog*>("historyDeleteDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->confirmButton()->text(), "Delete") << "the swipe's button is the plain word";
  dialog->cancelButton()->click();
  EXPECT_EQ(posts(), 0);

  // false asks the question as the link does, where the confirm button reads DELETE; the swipe's
  // wording above differs just in case.
  dialog = static_cast<reactive::MessageDialog*>(first->askDelete(false));
  EXPECT_EQ(dialog->title(), "Delete");
  EXPECT_EQ(dialog->message(), "Are you sure?");
  EXPECT_EQ(dialog->confirmButton()->text(), "DELETE");
  dialog->confirmButton()->click();
  // The card goes away some time after the click, so the test waits for the list to shrink before
  // it counts the POST.
  ASSERT_TRUE(waitUntil([&] { return view->cards().size() == 1; }));
  EXPECT_EQ(posts(), 1);

  // The cards are read again because the list has changed; the pointer in first belongs to the
  // report that was deleted.
  UserNotificationHistoryCard* last = view->cards().first();
  EXPECT_EQ(last->deleteButton(), nullptr) << "the last report has no delete link";
  // With one report left the swipe ends in a refusal. Its button labelled CANCEL is the dialog's
  // confirmButton, and pressing it must leave the card in place and the POST count at 1.
  swipe(last);
  auto* refusal = view->window()->findChild<reactive::MessageDialog*>("historyLastDialog");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->title(), "Can not delete last history");
  EXPECT_EQ(refusal->confirmButton()->text(), "CANCEL");
  refusal->confirmButton()->click();
  EXPECT_TRUE(last->isVisible());
  EXPECT_EQ(posts(), 1);

  QVariant answer;
  // The connection is made before the back button is clicked, since the page hands over its result
  // while it is being popped.
  QObject::connect(view, &reactive::Page::popped, [&](const QVariant& result) { answer = result; });
  view->appBar()->backButton()->click();
  EXPECT_EQ(answer.toString(), "refresh");
}

TEST_F(HistoryView, TheCardsLinksAndTapFollowWhatTheReportHolds) {
  auto* view = openHistory(521, 8521);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->cards().size(), 1);
  // The picture is borrowed from the report the server sent, as its case needs image text that
  // really decodes; the charts can be bare models with a group set.
  const QString picture = controller()->userNotificationList().first()->image;
  ASSERT_FALSE(picture.isEmpty());
  const auto chart = [](BasicWidgetGroupId group) {
    auto payload = std::make_shared<DemoUsageModel>();
    payload->basicWidgetGroupId = group;
    return payload;
  };
  // view tells whether the card has a view button, dots whether the carousel shows dots and plays
  // by itself, and tapOpens whether a tap leads to another page.
  struct Case {
    const char* what;
    QString image;
    QList<std::shared_ptr<DemoUsageModel>> charts;
    bool view, dots, tapOpens;
  };
  // A picture or any chart brings the view button, but a tap opens a page just for the picture and
  // the group2 chart. Two charts of group none get dots and still don't open.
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
    // Assigning the list rebuilds the cards at once, with no event loop in between, so the next
    // line may count them straight away.
    controller()->userNotificationList = {record};
    ASSERT_EQ(view->cards().size(), 1);
    UserNotificationHistoryCard* card = view->cards().first();
    EXPECT_EQ(card->viewButton() != nullptr, c.view);
    // A card without charts may have no carousel, so the pointer is tested before its dots are
    // asked for.
    EXPECT_EQ(card->carousel() && !card->carousel()->dots().isEmpty(), c.dots);
    EXPECT_EQ(card->carousel() && card->carousel()->isAutoPlaying(), c.dots);
    EXPECT_EQ(card->deleteButton(), nullptr) << "a single report";
    EXPECT_EQ(card->findChild<QLabel*>("historyNoImage") != nullptr, c.image.isEmpty() && c.charts.isEmpty());
    card->tap();
    EXPECT_EQ(navigator().current() != view, c.tapOpens);
    // Goes back after a tap that opened something; otherwise the next case would start from the
    // wrong page and its tapOpens check would mean nothing.
    if (navigator().current() != view) navigator().back();
  }
}

TEST_F(HistoryView, AnEmptyHistorySaysSoAndSyncReloadsFromTheServerAndClearsTheDot) {
  auto* view = openHistory(999, 9999);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->body()->currentWidget(), view->messageLabel());
  EXPECT_EQ(view->messageLabel()->text(), "No History");
  // Sets the flag by hand to light the dot, without a sync having run.
  controller()->isSyncing = true;
  EXPECT_TRUE(view->syncButton()->property("dot").toBool());
  // Opening the page has already asked the server once; clearing that record makes the single
  // request below the one sent by the click.
  server().clearRequests();
  view->syncButton()->click();
  // The flag set above falls back to false when the sync ends, so it serves both as the thing to
  // wait for and as the reason the dot goes out.
  ASSERT_TRUE(waitUntil([&] { return !controller()->isSyncing(); }));
  EXPECT_FALSE(view->syncButton()->property("dot").toBool());
  const auto requests = server().requestsTo("/user-notification");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].param("notification_id"), "999");
}

}  // namespace
}  // namespace push
