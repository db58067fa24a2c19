// Every question that deletes something, asked the way a user asks it on its screen: CANCEL is the
// default and holds the focus, so Enter (or a second press that lands on the dialog) keeps it all.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "../push/push_fixture.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/notification/notification_delete_badge.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/reports/user_report_card.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace push {
namespace {

// One test body runs over the rows of kDeletes, each a way of asking to delete in the inbox, the
// reports or the history. A row's ask opens its screen through the fixture and makes the click or
// drag; the body then finds the dialog by object name, checks its buttons and presses Enter. The
// row's listed count and the count of changing requests are taken before and after that key, so
// they show whether anything was deleted. ask has to come before listed, since the report rows
// look up a view that ask pushed. The class is declared ahead because the rows' callbacks take it
// while it takes a row as parameter.
class DeleteDialogs;

// Both callbacks get the running fixture as argument, so a row can be a constant built before any
// fixture exists.
struct DeleteCase {
  const char* name;
  const char* dialog;  // the dialog's object name
  // Opens the screen and asks as a user would; false when the screen could not be shown.
  std::function<bool(DeleteDialogs&)> ask;
  // How many things the screen lists.
  std::function<qsizetype(DeleteDialogs&)> listed;
};

// googletest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteDialogs : public PushTest, public ::testing::WithParamInterface<DeleteCase> {
 public:
  void SetUp() override {
    PushTest::SetUp();
    reactive::Container::instance().find<UserNotificationModelBox>()->clearData();
    signIn();
    // Two messages, a0 with id 500 and a1 with id 501, a day apart. The Select All row counts on
    // exactly two, so a change here must be carried over there.
    for (int i = 0; i < 2; ++i) {
      auto m = message(QStringLiteral("a%1").arg(i), 500 + i, kUser, QStringLiteral("2024-05-0%1 10:00:00").arg(i + 1));
      m->data.push_back({QStringLiteral("alert_source_id"), QStringLiteral("2")});
      run(inbox()->addData(m));
    }
    // The card drags are measured from the card's width, so the window gets a fixed size before a
    // page is laid out in it.
    navigator().stack()->window()->resize(1100, 800);
    navigator().stack()->window()->show();
    navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  }

  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }

  NotificationView* openInbox() {
    auto* page = makeNotificationPage();
    navigator().push(page);
    auto* view = page->findChild<NotificationView*>();
    return view && waitUntil([&] { return view->isVisible(); }) ? view : nullptr;
  }
  NotificationView* inboxView() const { return navigator().stack()->findChild<NotificationView*>(); }
  // Skips headers alone: a pile row of a collapsed group is returned as well as a single message.
  // The result is -1 when the model is empty or holds nothing but headers.
  int firstMessageRow(NotificationView* view) const {
    auto* model = view->model(1);
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->kindAt(r) != NotificationListModel::RowKind::header) return r;
    return -1;
  }

  UserReportNotificationView* openReports() {
    // The cast is unchecked, so it holds just as long as the factory returns this very type.
    auto* view = static_cast<UserReportNotificationView*>(
        makeUserReportNotificationView("Reports", 1, 12, FrequencySpecialType::onDemand));
    navigator().push(view);
    const auto c = find<UserNotificationController>();
    // Cards come from the load, so they are counted once the status has left loading. A timeout
    // gives nullptr, which the row turns into a failed ask.
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    return view->cards().size() >= 2 ? view : nullptr;
  }
  UserReportNotificationView* reportsView() const {
    return navigator().stack()->findChild<UserReportNotificationView*>();
  }

  UserNotificationView* openHistory() {
    auto* view = static_cast<UserNotificationView*>(makeUserNotificationView("Dashboard", 501, 8501));
    navigator().push(view);
    const auto c = find<UserNotificationController>();
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    // Two cards are the least that will do: the last report of a history has no delete link, and
    // swiping it brings up a refusal under another object name.
    return view->cards().size() >= 2 ? view : nullptr;
  }
  UserNotificationView* historyView() const { return navigator().stack()->findChild<UserNotificationView*>(); }

  // A drag from the leading edge across half the card, as the report and history cards take it.
  static void swipeCard(QWidget* card) {
    // Starts 10 pixels from the left. On a card 400 wide the pointer goes from x 10 to x 210 in
    // one move and is released there.
    const QPoint start(10, 50);
    QTest::mousePress(card, Qt::LeftButton, {}, start);
    QTest::mouseMove(card, start + QPoint(card->width() / 2, 0));
    QTest::mouseRelease(card, Qt::LeftButton, {}, start + QPoint(card->width() / 2, 0));
  }

  // Requests that change something on the server.
  qsizetype changes() const {
    // Any method but GET counts, so a reload of a list leaves the figure alone while a delete sent
    // as POST raises it.
    const auto all = server().requests();
    return std::count_if(all.begin(), all.end(), [](const auto& r) { return r.method != "GET"; });
  }
};

// A link and a swipe on the same kind of card name the same dialog, so six rows share four object
// names. The first field becomes part of the test's name and must stay unique, made of letters,
// digits or underscores.
const DeleteCase kDeletes[] = {
    {"InboxRowSwipe", "swipeDeleteDialog",
     [](DeleteDialogs& t) {
       NotificationView* view = t.openInbox();
       if (!view) return false;
       const int row = t.firstMessageRow(view);
       if (row < 0) return false;
       // An item view takes its mouse events on the viewport, and visualRect answers in the
       // viewport's coordinates, so both the events and the row's height refer to that widget.
       QWidget* viewport = view->list(1)->viewport();
       const int y = view->list(1)->visualRect(view->model(1)->index(row)).center().y();
       const QPoint start(10, y);
       QTest::mousePress(viewport, Qt::LeftButton, {}, start);
       // The row is dragged in steps of 20 pixels, from 30 up to 10 short of the right edge, each
       // event carrying the left button as held. A move without it would not read as a drag.
       for (int x = 30; x < viewport->width() - 10; x += 20) {
         QMouseEvent move(QEvent::MouseMove, QPointF(x, y), viewport->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::LeftButton, {});
         QApplication::sendEvent(viewport, &move);
       }
       QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 10, y));
       return true;
     },
     [](DeleteDialogs& t) { return t.find<NotificationController>()->notifications().size(); }},
    {"InboxSelectAllThenDelete", "deleteSelectedDialog",
     [](DeleteDialogs& t) {
       NotificationView* view = t.openInbox();
       if (!view) return false;
       const int row = t.firstMessageRow(view);
       if (row < 0) return false;
       // Press and hold selects; then Select All and the badge, as after which one Enter deleted the inbox.
       QWidget* viewport = view->list(1)->viewport();
       const QPoint at = view->list(1)->visualRect(view->model(1)->index(row)).center();
       QTest::mousePress(viewport, Qt::LeftButton, {}, at);
       // The button stays down until the hold has selected something; releasing sooner would make
       // this a plain click.
       if (!waitUntil([&] { return !view->selectedMessageIds().isEmpty(); })) return false;
       QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
       view->selectAllBox()->click();
       // Both messages from SetUp must be selected before the badge is clicked, or the question
       // would cover less than the whole inbox.
       if (view->selectedMessageIds().size() != 2) return false;
       view->deleteBadge()->click();
       return true;
     },
     [](DeleteDialogs& t) { return t.find<NotificationController>()->notifications().size(); }},
    {"ReportDeleteLink", "reportDeleteDialog",
     [](DeleteDialogs& t) {
       UserReportNotificationView* view = t.openReports();
       // The first card exists because openReports insists on two; its delete button may still be
       // null and is tested before the click.
       if (!view || !view->cards().first()->deleteButton()) return false;
       view->cards().first()->deleteButton()->click();
       return true;
     },
     [](DeleteDialogs& t) { return t.reportsView()->userReports().size(); }},
    {"ReportCardSwipe", "reportDeleteDialog",
     [](DeleteDialogs& t) {
       UserReportNotificationView* view = t.openReports();
       if (!view) return false;
       DeleteDialogs::swipeCard(view->cards().first());
       return true;
     },
     [](DeleteDialogs& t) { return t.reportsView()->userReports().size(); }},
    {"HistoryDeleteLink", "historyDeleteDialog",
     [](DeleteDialogs& t) {
       UserNotificationView* view = t.openHistory();
       if (!view || !view->cards().first()->deleteButton()) return false;
       view->cards().first()->deleteButton()->click();
       return true;
     },
     [](DeleteDialogs& t) { return t.find<UserNotificationController>()->userNotificationList().size(); }},
    {"HistoryCardSwipe", "historyDeleteDialog",
     [](DeleteDialogs& t) {
       UserNotificationView* view = t.openHistory();
       if (!view) return false;
       DeleteDialogs::swipeCard(view->cards().first());
       return true;
     },
     [](DeleteDialogs& t) { return t.find<UserNotificationController>()->userNotificationList().size(); }},
};

TEST_P(DeleteDialogs, CancelIsTheDefaultAndHoldsTheFocusSoEnterKeepsEverything) {
  const DeleteCase& c = GetParam();
  ASSERT_TRUE(c.ask(*this)) << "the screen to ask on";
  // ask returning true means the gestures were made, not that a question appeared, so the dialog
  // is looked up and checked separately.
  auto* dialog = navigator().stack()->window()->findChild<reactive::MessageDialog*>(QLatin1String(c.dialog));
  ASSERT_TRUE(dialog) << "no question asked";
  ASSERT_TRUE(dialog->cancelButton());
  EXPECT_TRUE(dialog->cancelButton()->isDefault());
  EXPECT_FALSE(dialog->confirmButton()->isDefault());
  // QWidget::focusWidget names the child that holds the focus within the dialog, even while its
  // window is not the active one.
  EXPECT_EQ(dialog->focusWidget(), dialog->cancelButton());
  EXPECT_TRUE(dialog->cancelButton()->text().compare(QStringLiteral("cancel"), Qt::CaseInsensitive) == 0);

  // Both counts are taken with the dialog already open, so requests made while the screen loaded
  // don't enter the comparison.
  const qsizetype before = c.listed(*this);
  const qsizetype changesBefore = changes();
  // Rejected is 0, so a plain int starting at 0 could not tell a refusal from a dialog that
  // ignored the key; the empty optional can.
  std::optional<int> answer;
  QObject::connect(dialog, &QDialog::finished, [&](int result) { answer = result; });
  // Where the keyboard is: the focused button, or the dialog itself.
  QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : static_cast<QWidget*>(dialog), Qt::Key_Return);
  ASSERT_TRUE(answer.has_value()) << "Enter answers the question";
  EXPECT_EQ(*answer, QDialog::Rejected);
  // Calls still under way are waited for first; otherwise a delete just sent could be missed by
  // the two checks below.
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(c.listed(*this), before);
  EXPECT_EQ(changes(), changesBefore) << "nothing sent to the server";
}

// The lambda names each instance after its row, so a single way of deleting can be picked with a
// test filter such as *InboxRowSwipe.
INSTANTIATE_TEST_SUITE_P(EveryDelete, DeleteDialogs, ::testing::ValuesIn(kDeletes),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace push
