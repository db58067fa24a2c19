/*
 * Walks the signed-in program through its pages in one window and flips theme and language while
 * pages and dialogs are open and again after they are closed, so that a use of a deleted widget
 * shows up. One test replays a single path, opening and closing the daily comparison chart. The
 * other reads a table of stops: each makes a page, which is pushed, has its dialogs run and is
 * left again through the navigator. The table is cut into parts by index, and each part gets a
 * fixture, and so a window, of its own.
 */
#include <QApplication>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

#include "../signin/signin_fixture.h"
#include "app/controller/location/building_map_controller.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/settings/setting_page.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/location/building_info_dialog.h"
#include "app/ui/view/location/drill_down_dialog.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/view/settings/setting_widget.h"
#include "app/ui/view/settings/sheet_overlay.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/chart_actions.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "ui/bottom_sheet.h"
#include "app/ui/app/app.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/widget/report_rows_view.h"
#include "navigation/page_factories.h"
#include "posted_work.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "reactive/status_panel.h"

namespace {

// The whole program signed in to the stand-in, in one window, driven as a user would.
class ScreenWalk : public SigninTest {
 protected:
  void SetUp() override {
    SigninTest::SetUp();
    app_ = signedInApp({1200, 800});
  }
  // The window goes first, before the base fixture is torn down. The language switches can leave a
  // default locale and a right-to-left direction on the whole process, which would carry over into
  // the next test.
  void TearDown() override {
    app_.reset();
    QLocale::setDefault(QLocale(QLocale::English));
    qApp->setLayoutDirection(Qt::LeftToRight);
    SigninTest::TearDown();
  }
  static std::shared_ptr<MyTheme> theme() { return reactive::ServiceLocator::instance().get<MyTheme>(); }
  static std::shared_ptr<MyLocale> locale() { return reactive::ServiceLocator::instance().get<MyLocale>(); }
  reactive::Navigator& navigator() const { return app_->navigator(); }
  // Every deferred delete and queued update done.
  static void settle() { EXPECT_TRUE(finishPostedWork()); }
  // Theme and language flip, as the settings page does it; each repolishes every widget.
  void switchThemeAndLanguage() {
    theme()->switchTheme(!theme()->isDarkMode());
    settle();
    // The index starts at 3, English, so the first call gives Arabic, which is right to left, then
    // German, Dutch and English again. Four calls bring both the language and the theme back to
    // where they began.
    languages_ = (languages_ + 1) % 4;
    locale()->switchLocal(QStringList{"Arabic", "German", "Dutch", "English"}.at(languages_));
    settle();
  }

  std::unique_ptr<App> app_;
  int languages_ = 3;
};

TEST_F(ScreenWalk, ThemeSwitchAfterTheDailyComparisonChartWasClosed) {
  // Monthly Power Usage, the bar-chart icon of a device card, then the chart's close button.
  auto* monthly = new MonthlyPowerUsagePage;
  navigator().push(monthly);
  auto* panel = monthly->findChild<reactive::StatusPanel*>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->shownKind() == reactive::StatusKind::Success; }, 10000));
  QListView* cards = monthly->findChild<ReportRowsView*>()->cardList();
  // visualRect() answers in viewport coordinates, so the click is sent to the viewport. The point
  // lies 64 px left of the card's right edge and 32 px below its top: a card whose right() is 399
  // and top is 0 is clicked at (335, 32). It follows the card's layout and has to move with the
  // button.
  const QRect card = cards->visualRect(cards->model()->index(0, 0));
  QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                    QPoint(card.right() - 4 - 12 - 32 - 16, card.top() + 4 + 12 + 16));
  auto* daily = qobject_cast<DailyComparisionChart*>(navigator().current());
  ASSERT_TRUE(daily) << "the chart button opens the daily comparison";
  ASSERT_TRUE(QTest::qWaitFor([&] { return daily->chart() != nullptr; }, 10000)) << "the chart drawn";
  settle();
  QTest::mouseClick(daily->closeButton(), Qt::LeftButton);
  settle();
  ASSERT_EQ(navigator().current(), monthly);

  // Then the dark mode switch, back and forth, and the languages.
  for (int i = 0; i < 4; ++i) switchThemeAndLanguage();
  EXPECT_EQ(navigator().current(), monthly);
  EXPECT_TRUE(monthly->isVisible());
}

// The walk below in parts, each a test of its own in a fresh window: every switch restyles and
// relabels the whole window, so the walk whole would take most of a loaded machine's time limit.
// A part runs from its first stop to the next part's first; the last runs to the end.
constexpr std::size_t kWalkPartStarts[] = {0, 6, 7, 14};
// The parameter is an index into kWalkPartStarts, not a stop: part 0 covers stops 0 to 5, part 1
// stop 6 alone, part 2 stops 7 to 13, and part 3 those from 14 on.
class ScreenWalkPart : public ScreenWalk, public testing::WithParamInterface<std::size_t> {};

// Every page of the program once, and the dialogs and sheets each opens, with a change of theme
// and language after each: under AddressSanitizer nothing may touch a widget a closed page or
// dialog owned.
TEST_P(ScreenWalkPart, EveryPageAndDialogTakesAThemeAndLanguageSwitch) {
  struct Stop {
    const char* name;
    std::function<reactive::Page*()> make;
    // Opens the stop's dialogs one by one, switching after each; null when it has none.
    std::function<void(reactive::Page*)> dialogs;
  };
  // A visible progress bar with maximum 0 is Qt's endless busy indicator; a bar with a real range
  // does not count as loading.
  const auto busy = [](QWidget* page) {
    for (auto* bar : page->findChildren<QProgressBar*>())
      if (bar->isVisible() && bar->maximum() == 0) return true;
    return false;
  };
  // Knows three kinds of overlay and closes the first found of each if it is visible. The message
  // dialog is rejected, so a question such as the delete one is not confirmed. settle() then runs
  // the deferred deletes before the next switch.
  const auto closeTop = [this] {
    QWidget* window = app_.get();
    if (auto* d = window->findChild<reactive::MessageDialog*>(); d && d->isVisible()) d->reject();
    if (auto* s = window->findChild<ui::BottomSheet*>(); s && s->isVisible()) s->close();
    if (auto* o = window->findChild<SheetOverlay*>(); o && o->isVisible()) o->dismiss();
    settle();
  };
  // Opened, switched, closed, switched again.
  const auto visit = [&](const std::function<void()>& open) {
    open();
    settle();
    switchThemeAndLanguage();
    closeTop();
    switchThemeAndLanguage();
  };
  // The order is tied to kWalkPartStarts: a stop added or removed ahead of a start shifts which
  // stops that part runs. The lambdas capture locals by reference, which holds because they are
  // called within this test.
  const Stop stops[] = {
      {"modules and the drawer", [] { return makeModulesPage(); },
       [&](reactive::Page* page) {
         if (auto* bar = page->findChild<AppBar*>()) visit([bar] { bar->openDrawer(); });
         // The drawer's overlay is closed by its object name, since closeTop() looks only for the
         // message dialog, bottom sheet and sheet overlay types.
         for (QWidget* overlay : app_->findChildren<QWidget*>(QStringLiteral("drawerOverlay"))) overlay->close();
       }},
      {"dashboard and its details", [] { return makeDashboardPage(); },
       [&](reactive::Page* page) {
         if (auto* filters = page->findChild<DashboardFilters*>()) {
           visit([filters] { filters->detailsButton()->click(); });
           if (QWidget* details = filters->detailsDialog()) details->close();
         }
       }},
      {"annual power usage", [] { return makeAnnualPowerUsagePage(); }, nullptr},
      {"monthly power usage", [] { return makeMonthlyPowerUsagePage(); }, nullptr},
      {"monthly power usage of an alert", [] { return makeMonthlyPowerUsageAlertPage(1001); }, nullptr},
      {"daily comparison",
       [] { return new DailyComparisionChart(DailyComparisonRequest{.deviceId = 1, .notificationAlertId = 1001}); },
       nullptr},
      {"building map and its drill-down", [] { return makeBuildingMapPage(); },
       [&](reactive::Page*) {
         const auto controller = reactive::Container::instance().find<BuildingMapController>();
         // With no building there is nothing to drill into, and first() must not be called on an
         // empty list; the stop then switches with its page alone.
         if (!controller || controller->buildings.isEmpty()) return;
         visit([&] {
           (new BuildingInfoDialog(controller->buildings.first(), app_.get()))->open();
           (void)QTest::qWaitFor([&] { return DrillDownDialog::topOf(app_.get()) != nullptr; }, 5000);
         });
         // One level deeper at a time through the first tile that opens one.
         for (int level = 0; level < 5; ++level) {
           // Read anew at each level, since the click below puts another dialog on top. If none is
           // open, the building dialog is opened again and the wait stores the new top through the
           // captured reference.
           DrillDownDialog* top = DrillDownDialog::topOf(app_.get());
           if (!top) {
             (new BuildingInfoDialog(controller->buildings.first(), app_.get()))->open();
             (void)QTest::qWaitFor([&] { return (top = DrillDownDialog::topOf(app_.get())) != nullptr; }, 5000);
           }
           (void)QTest::qWaitFor(
               [&] { return top->shownContent()->objectName().contains(QStringLiteral("Shimmer")) == false; }, 5000);
           // Disabled tiles are passed over, and among the enabled ones the last found is kept.
           // When there is none, the descent ends before its five levels are used up.
           QPushButton* tile = nullptr;
           for (auto* b : top->findChildren<QPushButton*>(QStringLiteral("countTile")))
             if (b->isEnabled()) tile = b;
           if (!tile) break;
           tile->click();
           settle();
           (void)QTest::qWaitFor([&] { return DrillDownDialog::topOf(app_.get()) != top; }, 5000);
           switchThemeAndLanguage();
         }
         // Dialogs are closed from the top down with a switch after each, so those underneath are
         // restyled right after the one above is gone. settle() runs the deferred deletes before
         // topOf() is asked again.
         while (DrillDownDialog* top = DrillDownDialog::topOf(app_.get())) {
           top->close();
           settle();
           switchThemeAndLanguage();
         }
       }},
      {"operator report and its drill-downs", [] { return makeOperatorReportPage(); },
       [&](reactive::Page* page) {
         const ChartActions actions = OperatorReportView::drillDownActions(page);
         if (actions.openMonthlyDrillDown) visit([&] { actions.openMonthlyDrillDown(QStringLiteral("2024-05")); });
         if (actions.openDateDrillDown)
           visit([&] { actions.openDateDrillDown(QStringLiteral("2024-05-17"), QStringLiteral("Work orders")); });
         // Sweeps up visible windows that closeTop() left, sparing the program's own window, which
         // the walk still needs.
         for (QWidget* w : QApplication::topLevelWidgets())
           if (w->isVisible() && w != app_.get()) w->close();
         settle();
       }},
      {"water leakage and its filter sheet", [] { return makeAdvancedReportPage(); },
       [&](reactive::Page* page) {
         if (auto* view = page->findChild<AdvancedReportView*>()) visit([view] { view->openFilterSheet(); });
       }},
      {"tickets and a ticket's details", [] { return makeTicketListPage(); },
       [&](reactive::Page* page) {
         (void)QTest::qWaitFor([&] { return page->findChild<MyCard*>() != nullptr; }, 5000);
         if (auto* card = page->findChild<MyCard*>()) visit([card] { card->openDetails(); });
       }},
      {"new ticket", [] { return makeTicketAddPage(); }, nullptr},
      {"ticket action", [] { return makeTicketActionPage(101); }, nullptr},
      {"ticket update", [] { return makeTicketUpdatePage(101); }, nullptr},
      {"ticket close", [] { return makeTicketClosePage(101); }, nullptr},
      {"ticket cancel", [] { return makeTicketCancelPage(101); }, nullptr},
      {"ticket history", [] { return makeTicketHistoryListPage(104); }, nullptr},
      {"ticket images", [] { return makeTicketGalleryListPage(104); }, nullptr},
      {"ticket image", [] { return makeTicketGalleryFullImagePage(QStringLiteral("8001")); }, nullptr},
      {"features", [] { return makeFeaturesPage(); }, nullptr},
      {"settings, its colour sheet and version dialog", [] { return makeSettingPage(); },
       [&](reactive::Page* page) {
         if (auto* settings = page->findChild<SettingWidget*>()) {
           visit([settings] { settings->openColorSheet(); });
           visit([settings] { settings->quillVersion(); });
         }
       }},
      {"change password", [] { return makeSetPasswordPage(1); }, nullptr},
      {"notifications, an alert sheet and the delete dialog", [] { return makeNotificationPage(); },
       [&](reactive::Page* page) {
         auto* view = page->findChild<NotificationView*>();
         if (!view) return;
         // rowCount() is read on every pass, so rows that a tap adds further down are still
         // reached. The piles are tapped before the next loop looks for a message row, which may
         // come out of one.
         for (int row = 0; row < view->model(1)->rowCount(); ++row)
           if (view->model(1)->kindAt(row) == NotificationListModel::RowKind::pile) view->tapRow(1, row);
         for (int row = 0; row < view->model(1)->rowCount(); ++row)
           if (view->model(1)->kindAt(row) == NotificationListModel::RowKind::message) {
             // The same row serves three visits: the alert sheet, the delete question after a long
             // press, and the swipe. This relies on closeTop() rejecting the question, so that the
             // row is still there for the next visit.
             visit([&] {
               view->tapRow(1, row);
               (void)QTest::qWaitFor([&] { return app_->findChild<UserAlertCard*>() != nullptr; }, 3000);
             });
             visit([&] {
               view->longPressRow(1, row);
               view->askDeleteSelected();
             });
             visit([&] { view->swipeRow(1, row); });
             break;
           }
         view->setSelectAll(false);
       }},
      {"an alert's chart", [] { return makeLoadFullNotificationAlertView(1001); },
       [&](reactive::Page* page) {
         if (auto* view = qobject_cast<LoadFullNotificationAlertView*>(page))
           visit([view] { view->showInformation(); });
         for (QWidget* w : QApplication::topLevelWidgets())
           if (w->isVisible() && w != app_.get()) w->close();
       }},
      {"an alert's picture", [] { return makeAlertAttachmentView(7001); }, nullptr},
      {"an alert's document", [] { return makeAlertAttachmentView(7002); }, nullptr},
      {"a report over the window", [] { return makeLoadFullNotificationImageView(9001); },
       [&](reactive::Page* page) {
         if (auto* view = qobject_cast<LoadFullNotificationImageView*>(page))
           visit([view] { view->showInformation(); });
       }},
      {"on-demand reports", [] { return makeOnDemandUserNotificationListPage(QStringLiteral("Dashboards"), 1); },
       nullptr},
      {"scheduled reports",
       [] { return makeUserReportNotificationView(QStringLiteral("Reports"), 1, 1, FrequencySpecialType::scheduled); },
       nullptr},
      {"a report's history", [] { return makeUserNotificationView(QStringLiteral("History"), 1, 1); }, nullptr},
      {"welcome", [] { return makeWelcomePage(); }, nullptr},
  };
  const std::size_t part = GetParam();
  const std::size_t first = kWalkPartStarts[part];
  const std::size_t end = part + 1 < std::size(kWalkPartStarts) ? kWalkPartStarts[part + 1] : std::size(stops);
  // Without this, a start at or past the end of the table would run no stop and still pass.
  ASSERT_LT(first, end) << "every part has a stop";
  for (std::size_t i = first; i < end; ++i) {
    const Stop& stop = stops[i];
    SCOPED_TRACE(stop.name);
    reactive::Page* page = stop.make();
    navigator().push(page);
    // Becomes null if the page is deleted on the way, so the wait, the dialogs and the return
    // below test it first.
    QPointer<reactive::Page> alive(page);
    (void)QTest::qWaitFor([&] { return !alive || !busy(alive); }, 10000);
    settle();
    switchThemeAndLanguage();
    if (alive && stop.dialogs) stop.dialogs(alive);
    settle();
    // Back to the page below, by the navigator as every back button does.
    if (alive && navigator().current() == alive) navigator().back();
    // Runs a deferred delete of the page just left before the last switch, which then meets the
    // window without it.
    settle();
    switchThemeAndLanguage();
  }
  // The stops' pages are pushed on top of what the window showed at first, so after each has been
  // left something has to remain.
  EXPECT_GT(navigator().depth(), 0);
}

// Range() leaves out its end, so four starts give the parameters 0 to 3. As the array sets the
// size, a new start becomes a new test by itself.
INSTANTIATE_TEST_SUITE_P(Walk, ScreenWalkPart, testing::Range(std::size_t(0), std::size(kWalkPartStarts)));

}  // namespace
