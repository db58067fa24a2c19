#include <QDialog>
#include <QImage>
#include <QLayout>
#include <algorithm>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "../push/push_fixture.h"
#include "posted_work.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/ui/view/reports/user_report_card.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/decoded_photo.h"
#include "app/ui/widget/user_notification_ui_loading_animation.h"
#include "app/ui/widget/user_report_notification_ui_loading_animation.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"
#include "ui/shimmer.h"

namespace push {
namespace {

// A grab shows something when it holds more than one colour.
bool notBlank(const QImage& image) {
  // The first pixel is the reference and every third pixel in both directions is compared with it,
  // so the image must not be empty, and a detail lying between the sampled pixels can go
  // unnoticed.
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != first) return true;
  return false;
}

TEST(ReportLoadingGrids, ShimmeringCardsFollowTheWidthAndSayNoImageInTheLanguage) {
  struct Case {
    int width;
    int columns;
  };
  // The widths come in pairs on either side of a step: 1023 still has one column and 1024 has two,
  // with further steps at 1366 and 1920.
  for (const Case c : {Case{1023, 1}, Case{1024, 2}, Case{1365, 2}, Case{1366, 3}, Case{1919, 3}, Case{1920, 4}}) {
    UserNotificationUiLoadingAnimation history;
    UserReportNotificationUiLoadingAnimation reports;
    history.resize(c.width, 800);
    reports.resize(c.width, 800);
    history.show();
    reports.show();
    EXPECT_EQ(history.columns(), c.columns) << c.width;
    EXPECT_EQ(reports.columns(), c.columns) << c.width;
  }
  // The text is chosen when the widget is built. The default locale is Arabic only during that
  // construction, yet the labels stay Arabic after the switch back to English.
  QLocale::setDefault(QLocale(QLocale::Arabic));
  UserReportNotificationUiLoadingAnimation arabic;
  QLocale::setDefault(QLocale(QLocale::English));
  UserNotificationUiLoadingAnimation history;
  history.resize(1100, 2600);
  history.show();
  // Positions are read without running the event loop, so the layout has to be calculated here.
  history.layout()->activate();
  ASSERT_EQ(history.items().size(), 16);
  ASSERT_EQ(arabic.items().size(), 15);
  EXPECT_EQ(history.items()[0]->text(), "No Image");
  EXPECT_EQ(arabic.items()[0]->text(), QString::fromUtf8("لا توجد صور"));
  EXPECT_EQ(history.items()[0]->height(), 300);
  EXPECT_EQ(arabic.items()[0]->height(), 100);
  // QRect::right() is left + width - 1, hence the extra 1. With the first card at x 10 and width
  // w, right is 9 + w and the next card starts at 14 + w, which leaves 4.
  EXPECT_EQ(history.items()[1]->x() - history.items()[0]->geometry().right() - 1, 4) << "4 pixels between columns";
  EXPECT_EQ(history.items()[0]->x(), 10);
  EXPECT_TRUE(notBlank(history.grab().toImage()));

  // The grid does not scroll and never makes its page taller than the window.
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  column->addWidget(new UserNotificationUiLoadingAnimation, 0, Qt::AlignTop);
  // A single card is 300 pixels high, so a hint below 100 shows that the grid does not pass its
  // content's height on to the page.
  EXPECT_LT(page.minimumSizeHint().height(), 100);
  page.resize(800, 600);
  page.show();
  EXPECT_EQ(page.height(), 600);
}

class ReportScreens : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    reactive::Container::instance().find<UserNotificationModelBox>()->clearData();
    signIn();
    // 1100 pixels falls in the two-column range that the grid test checks. The window is shown
    // because isVisible() on a child is false while its window is hidden.
    navigator().stack()->window()->resize(1100, 800);
    navigator().stack()->window()->show();
    // A page below the report page gives the back button something to return to.
    navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  }
  // Returns null when loading does not end in time, so callers assert on the result before using
  // it. Loading may also end in failure, so a test that needs the data checks the status or the
  // list as well.
  UserReportNotificationView* openReports(int mode = 1, int moduleId = 12,
                                          FrequencySpecialType type = FrequencySpecialType::onDemand) {
    auto* view =
        static_cast<UserReportNotificationView*>(makeUserReportNotificationView("Reports", mode, moduleId, type));
    // A module's main page is the navigator's only page.
    if (mode == 2) navigator().offAll(view);
    else navigator().push(view);
    const auto c = controller();
    if (!waitUntil([&] { return c->status().kind != LoadStatus::Kind::loading; })) return nullptr;
    return view;
  }
  static std::shared_ptr<UserNotificationController> controller() {
    return reactive::Container::instance().find<UserNotificationController>();
  }
  // Without an image argument the image is empty and the card shows "No Image" instead of a
  // picture.
  static std::shared_ptr<UserNotificationModel> report(qint64 id, qint64 moduleId, FrequencySpecialType type,
                                                       const QString& image = {}) {
    auto r = std::make_shared<UserNotificationModel>();
    r->userNotificationId = id;
    r->notificationId = 1;
    r->notificationName = QStringLiteral("Report %1").arg(id);
    r->typeName = QStringLiteral("Dashboard");
    r->frequencyType = QStringLiteral("Daily");
    r->createdTime = QStringLiteral("2024-05-01 10:00:00");
    r->moduleId = moduleId;
    r->frequencySpecialType = type;
    r->image = image;
    return r;
  }
  // The search covers nested children too, so it finds the labels wherever the card's layout
  // places them.
  static QStringList labelTexts(QWidget* widget) {
    QStringList texts;
    for (auto* label : widget->findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
};

TEST_F(ReportScreens, TheGridListsOnlyThePagesModuleAndTypeAndBuildsCardsAsTheyScrollIntoView) {
  auto* view = openReports();
  ASSERT_TRUE(view);
  const auto c = controller();
  ASSERT_EQ(c->status().kind, LoadStatus::Kind::success);
  // Equal sizes mean the page's filter removed nothing from the served list, so the filter itself
  // needs the hand-made list below.
  const qsizetype served = c->userNotificationList().size();
  EXPECT_EQ(view->userReports().size(), served) << "every stand-in report is an on-demand report of module 12";
  EXPECT_EQ(view->body()->currentWidget(), view->grid());
  EXPECT_EQ(view->columns(), 2);

  QList<std::shared_ptr<UserNotificationModel>> list;
  for (int i = 0; i < 60; ++i) list << report(100 + i, 12, FrequencySpecialType::onDemand);
  // Report 200 has the wrong module and 201 the wrong type; only 202 matches, which makes 60 + 1 =
  // 61 reports on the page. It is last, so its card can only be seen after scrolling.
  list << report(200, 13, FrequencySpecialType::onDemand) << report(201, 12, FrequencySpecialType::scheduled)
       << report(202, 12, FrequencySpecialType::onDemand, QStringLiteral("bm90IGEgcGljdHVyZQ=="));
  c->userNotificationList = list;
  ASSERT_EQ(view->userReports().size(), 61);
  EXPECT_EQ(view->userReports().last()->userNotificationId, 202);
  const int firstScreen = int(view->cards().size());
  EXPECT_GT(firstScreen, 0);
  EXPECT_LT(firstScreen, 20) << "only the rows in view and one row beyond";

  QScrollBar* bar = view->grid()->verticalScrollBar();
  // Moving the bar emits its signal at once, so the cards for the last rows exist by the next line
  // without a wait.
  bar->setValue(bar->maximum());
  QStringList shown;
  for (auto* card : view->cards()) shown << labelTexts(card);
  EXPECT_TRUE(shown.contains("Report 202"));
  EXPECT_TRUE(shown.contains("Failed\nThe file is not a picture")) << "a picture that does not decode, and why";
  EXPECT_FALSE(shown.contains("Report 200"));
  EXPECT_FALSE(shown.contains("Report 201"));
  // Even at the end of the list there is not a card for each report, so cards must not be used to
  // count reports.
  EXPECT_LT(view->cards().size(), 61);

  UserReportCard* first = view->cards().first();
  EXPECT_TRUE(labelTexts(first).contains("No Image"));
  EXPECT_TRUE(labelTexts(first).contains("Daily"));
  EXPECT_EQ(first->deleteButton()->text(), " Delete");
  EXPECT_EQ(first->viewButton()->text(), " View");
  EXPECT_TRUE(notBlank(view->grab().toImage()));
}

// A card whose picture fails, and the picture's full view, say why in the user's language.
TEST_F(ReportScreens, AFailedPictureSaysWhyInTheUsersLanguage) {
  // Two failures are told apart: text that is not base64 at all, and content that decodes but is
  // no picture.
  const struct {
    QLocale::Language language;
    const char* image;
    const char* card;  // "Failed" and why
    const char* full;  // why, in the full view
  } cases[] = {
      {QLocale::Arabic, "bm90IGEgcGljdHVyZQ==", "فشل\nالملف ليس صورة", "الملف ليس صورة"},
      {QLocale::Arabic, "not base64!", "فشل\nمحتوى الصورة غير صالح", "محتوى الصورة غير صالح"},
      {QLocale::German, "bm90IGEgcGljdHVyZQ==", "Fehlgeschlagen\nDie Datei ist kein Bild", "Die Datei ist kein Bild"},
      {QLocale::Dutch, "not base64!", "Mislukt\nDe inhoud van de afbeelding is ongeldig",
       "De inhoud van de afbeelding is ongeldig"},
      {QLocale::English, "bm90IGEgcGljdHVyZQ==", "Failed\nThe file is not a picture", "The file is not a picture"},
  };
  // The default locale belongs to the whole process. The guard restores it even when an ASSERT
  // leaves the test early, so later tests still find English texts.
  const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English)); });
  for (const auto& c : cases) {
    SCOPED_TRACE(QLocale::languageToCode(c.language).toStdString() + " " + c.image);
    QLocale::setDefault(QLocale(c.language));
    const QString image = QString::fromLatin1(c.image);
    // Built after the locale is set, since the card's texts are in place as soon as it is
    // constructed and are read without a wait.
    UserReportCard card(report(300, 12, FrequencySpecialType::onDemand, image), controller());
    const auto* failed = card.findChild<QLabel*>("reportImageFailed");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text(), QString::fromUtf8(c.card));
    // The unique_ptr takes ownership of the returned widget, which has no parent here. The last
    // argument is the object name under which the refusal label is found.
    std::unique_ptr<QWidget> full(decodedPhoto(image, "photo", "refusal"));
    const auto* refusal = full->findChild<QLabel*>("refusal");
    // The full view fills in its refusal later, unlike the card, so an immediate check would see
    // an empty label.
    ASSERT_TRUE(waitUntil([&] { return !refusal->text().isEmpty(); }));
    EXPECT_EQ(refusal->text(), QString::fromUtf8(c.full));
  }
}

TEST_F(ReportScreens, BackAnswersRefreshAndAModulesMainPageHasTheDrawerInstead) {
  auto* view = openReports();
  ASSERT_TRUE(view);
  QVariant answer;
  // Connected before the click, because the result is handed over only in the signal emitted when
  // the page is popped.
  QObject::connect(view, &reactive::Page::popped, [&](const QVariant& result) { answer = result; });
  ASSERT_TRUE(view->appBar()->backButton()->isVisible());
  view->appBar()->backButton()->click();
  EXPECT_EQ(answer.toString(), "refresh");

  // Mode 2 replaces all pages, so there is none to go back to; the menu button takes the place of
  // the back button.
  auto* main = openReports(2);
  ASSERT_TRUE(main);
  ASSERT_TRUE(main->appBar()->menuButton());
  EXPECT_TRUE(main->appBar()->menuButton()->isVisible());
  EXPECT_FALSE(main->appBar()->backButton()->isVisible());
}

TEST_F(ReportScreens, DeleteAsksFirstThenTheServerRemovesTheReportAndTheCardLeaves) {
  auto* view = openReports();
  ASSERT_TRUE(view);
  const qsizetype before = view->userReports().size();
  ASSERT_GE(before, 2);
  // The id is noted before the delete, so that the end of the test can show that this very report
  // left and not just some report.
  const qint64 id = view->userReports().first()->userNotificationId;
  UserReportCard* card = view->cards().first();
  auto* dialog = static_cast<reactive::MessageDialog*>(card->askDelete(false));
  EXPECT_EQ(dialog->title(), "Delete");
  EXPECT_EQ(dialog->message(), "Are you sure?");
  EXPECT_EQ(dialog->confirmButton()->text(), "DELETE");
  EXPECT_EQ(dialog->cancelButton()->text(), "CANCEL");
  dialog->cancelButton()->click();
  EXPECT_EQ(view->userReports().size(), before);

  server().clearRequests();
  // The card is looked up again rather than reusing the earlier pointer, which does not depend on
  // that card still existing.
  dialog = static_cast<reactive::MessageDialog*>(view->cards().first()->askDelete(false));
  dialog->confirmButton()->click();
  // The report leaves the page only after the server has answered, so the test waits for the count
  // to drop by one.
  ASSERT_TRUE(waitUntil([&] { return view->userReports().size() == before - 1; }));
  const auto requests = server().requestsTo("/user-notification");
  // Reading the list uses the same path, so only the POST requests are counted.
  ASSERT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "POST"; }), 1);
  for (const auto& r : view->userReports()) EXPECT_NE(r->userNotificationId, id);
}

TEST_F(ReportScreens, AFocusedReportMessageIsShownOnceInADialog) {
  run(inbox()->addData(message("r1", 9001, kUser, "2024-05-01 10:00:00", "2")));
  // The focus is set before the page opens, because the page picks up the focused message by
  // itself and nothing in the test asks for the dialog.
  inbox()->setFocused(inbox()->getList().first());
  auto* view = openReports();
  ASSERT_TRUE(view);
  QDialog* dialog = nullptr;
  ASSERT_TRUE(
      waitUntil([&] { return (dialog = view->window()->findChild<QDialog*>("focusedReportDialog")) != nullptr; }));
  auto* shown = dialog->findChild<UserReportCard*>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->notification().userNotificationId, 9001);
  // QPointer turns null when the dialog is destroyed. The wait matters for the last check: a
  // closed dialog that still exists would be found by findChild and look like a second
  // presentation.
  const QPointer<QDialog> closed(dialog);
  dialog->close();
  ASSERT_TRUE(waitUntil([&] {
    // Deferred deletions are delivered explicitly, as merely processing events inside a running
    // function does not have to carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed.isNull();
  }));
  EXPECT_TRUE(inbox()->getFocused().isEmpty());
  // Reloading the list gives the page another chance to present the message; it must not, as the
  // focus has been cleared.
  run(controller()->getUserNotificationList(true));
  // The list's answer and any fetch for a focused message are in; a dialog would open in the
  // next turn of the event loop.
  ASSERT_TRUE(waitForCalls());
  ASSERT_TRUE(finishPostedWork());
  EXPECT_EQ(view->window()->findChild<QDialog*>("focusedReportDialog"), nullptr) << "not presented again";
}

}  // namespace
}  // namespace push
