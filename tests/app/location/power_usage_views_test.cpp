#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <chart/view/chart_view.h>
#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/controller/drawer/drawer_controller.h"
#include "app/controller/location/monthly_power_usage/daily_power_usage_controller.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/widget/app_bar.h"
#include "grab_path.h"
#include "posted_work.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/report_rows_view.h"
#include "platform/fake_share_sheet.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/status_panel.h"
#include "ui/data_grid.h"

namespace integration {
namespace power_usage_views_test {

using Json = nlohmann::ordered_json;
constexpr int kDemoAccount = 101;

standin::Fault answer(const Json& body) {
  standin::Fault fault;
  fault.status = 200;
  fault.body = body.dump();
  return fault;
}

// Hiding a column leaves it in the model, so each one is checked against the grid. The names come
// in the model's order.
QStringList shownHeaders(const ui::DataGrid& grid) {
  QStringList names;
  for (int c = 0; c < grid.model()->columnCount(); ++c)
    if (!grid.isColumnHidden(c)) names << grid.model()->headerData(c, Qt::Horizontal).toString();
  return names;
}

// The report pages in a window with the app's navigator, against the stand-in.
class PowerUsageViews : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(kDemoAccount)));
    server().clearFaults();
    // The navigator shows its pages in stack and is put in the container so that the code under
    // test navigates with the same one.
    navigator = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack));
    stack.resize(1200, 800);
    stack.show();
  }
  void TearDown() override {
    // An empty page replaces the last one, so the page under test is left while the server and the
    // container still stand. The navigator then leaves the container before stack, to which it
    // points, is destroyed.
    navigator->offAll(new reactive::Page);
    reactive::Container::instance().remove<reactive::Navigator>(true);
    server().clearFaults();
    IntegrationTest::TearDown();
  }

  template <class PageT>
  PageT* open(PageT* page) {
    // The navigator owns the page from here on, and the next offAll() discards it, so a pointer to
    // a page is not to be used after another open().
    navigator->offAll(page);
    return page;
  }
  static ReportRowsView* rowsOf(QWidget* page) { return page->findChild<ReportRowsView*>(); }
  static reactive::StatusPanel* statusOf(QWidget* page) { return page->findChild<reactive::StatusPanel*>(); }
  // Polls what the panel shows and not the controller's status, so the view has caught up once
  // this returns true. The page must already contain its status panel.
  static bool shows(QWidget* page, reactive::StatusKind kind) {
    return waitUntil([&] { return statusOf(page)->shownKind() == kind; });
  }

  // Declared before navigator, which holds its address, so that it is destroyed after it.
  QStackedWidget stack;
  std::shared_ptr<reactive::Navigator> navigator;
};

TEST_F(PowerUsageViews, AnnualSearchFindsAnyCaseAndHoldsInTheGrid) {
  server().setFault(
      "POST", "/annual-power-usage",
      answer({{"status", true},
              {"title", "Scripted"},
              {"table_data",
               {{{"client_name", "North"}, {"meter", 3}, {"total_reading", "90 KWh"}, {"projected_usage", 120}},
                {{"meter_no", "M-1"}, {"total_reading", "5 m3"}}}}}));
  auto* page = open(new AnnualPowerUsagePage);
  ASSERT_TRUE(shows(page, reactive::StatusKind::Success));
  ReportRowsView* rows = rowsOf(page);
  // The cards split as the annual screen reads its rows.
  const ReportRowsView::Card north = rows->card(0);
  EXPECT_EQ(north.title, "North");
  EXPECT_EQ(north.subtitle, (QList<ReportRowsView::Field>{{"Meter", "3"}, {"Projected Usage", "120"}}));
  EXPECT_EQ(north.body, (QList<ReportRowsView::Field>{{"Total Reading", "90 KWh"}}));
  const ReportRowsView::Card meter = rows->card(1);
  // The first key supplies the title and, because it contains "meter", a subtitle entry as well.
  EXPECT_EQ(meter.title, "M-1");
  EXPECT_EQ(meter.subtitle, (QList<ReportRowsView::Field>{{"Meter No", "M-1"}}));
  EXPECT_EQ(meter.body, (QList<ReportRowsView::Field>{{"Total Reading", "5 m3"}}));

  QTest::keyClicks(rows->searchField(), "kwh");
  // Only "90 KWh" contains the text; the other row's reading is "5 m3".
  EXPECT_EQ(rows->cardList()->model()->rowCount(), 1);
  auto* toggle = page->findChild<QToolButton*>("annualViewToggle");
  // The button names the view on show, not the one a click leads to.
  EXPECT_EQ(toggle->text(), "Card View");
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->text(), "Grid View");
  ASSERT_TRUE(rows->isGridView());
  EXPECT_EQ(rows->grid()->model()->rowCount(), 1);
  EXPECT_EQ(rows->searchField()->text(), "kwh");
  // The columns come from the first row, so the other row's meter_no has no header here.
  EXPECT_EQ(shownHeaders(*rows->grid()), (QStringList{"Client Name", "Meter", "Total Reading", "Projected Usage"}));
}

// Leaving the page cuts the search off from the rows, and only that: the style sheet keeps its
// own watch on the field, which must hear of the field's end, or the next theme switch meets a
// freed widget.
TEST_F(PowerUsageViews, LeavingTheAnnualPageCutsOnlyTheSearchsOwnConnections) {
  auto* page = open(new AnnualPowerUsagePage);
  ASSERT_TRUE(shows(page, reactive::StatusKind::Success));
  // Turns null when the field is destroyed, so the test can first make sure that the field is
  // really gone.
  QPointer<QLineEdit> field = rowsOf(page)->searchField();
  bool heardOfItsEnd = false;
  // Plays the part of the style sheet's watch. If the page dropped every connection of the field
  // on leaving, this one would go too and the flag would stay false.
  QObject::connect(field, &QObject::destroyed, [&heardOfItsEnd] { heardOfItsEnd = true; });
  navigator->offAll(new reactive::Page);
  // The old page is deleted through posted work, so the field may still be alive until that has
  // run.
  ASSERT_TRUE(finishPostedWork());
  ASSERT_TRUE(field.isNull());
  EXPECT_TRUE(heardOfItsEnd);
}

TEST_F(PowerUsageViews, AnnualNoRowsAndFailedFilterShowTheirTexts) {
  server().setFault("POST", "/annual-power-usage",
                    answer({{"status", true}, {"title", ""}, {"table_data", Json::array()}}));
  auto* page = open(new AnnualPowerUsagePage);
  ASSERT_TRUE(shows(page, reactive::StatusKind::Empty));
  EXPECT_EQ(statusOf(page)->emptyText(), "No Records");

  standin::Fault failing;
  failing.status = 500;
  server().setFault("GET", "/annual-power-usage-filter", failing);
  // The controller has already loaded its lists with success. Removing it makes the second page
  // ask for the filters again and meet the failure.
  reactive::Container::instance().remove<AnnualPowerUsageController>();
  auto* again = open(new AnnualPowerUsagePage);
  ASSERT_TRUE(shows(again, reactive::StatusKind::Error));
  EXPECT_FALSE(statusOf(again)->errorText().isEmpty());
  EXPECT_FALSE(statusOf(again)->errorText().startsWith("A error occurred"));
}

TEST_F(PowerUsageViews, AlertModeHasNoDrawerNorPanelAndFramesFlaggedDevicesInRed) {
  auto* alert = open(new MonthlyPowerUsagePage({{"notificationAlertId", 1001}}));
  ASSERT_TRUE(shows(alert, reactive::StatusKind::Success));
  EXPECT_EQ(alert->findChild<FilterPanel*>(), nullptr);
  // Two outcomes pass: a bar without a menu button, and one whose button is hidden within the
  // page.
  EXPECT_TRUE(alert->findChild<AppBar*>()->menuButton() == nullptr ||
              !alert->findChild<AppBar*>()->menuButton()->isVisibleTo(alert));
  ReportRowsView* rows = rowsOf(alert);
  EXPECT_TRUE(rows->card(0).flagged);  // the stand-in flags the first device
  EXPECT_FALSE(rows->card(1).flagged);
  EXPECT_EQ(rows->card(0).title, "Chiller 2");
  stack.grab().save(grabPath(QStringLiteral("monthly_alert_mode")));
  // The grid hides the device's id.
  rows->setGridView(true);
  EXPECT_EQ(shownHeaders(*rows->grid()).mid(0, 2), (QStringList{"Device Name", "Month1 Usage"}));
  EXPECT_FALSE(shownHeaders(*rows->grid()).contains("Device Id"));
  rows->setGridView(false);

  // The same flag in filter mode draws no red border.
  reactive::Container::instance().remove<MonthlyPowerUsageController>();
  server().setFault("POST", "/monthly-power-usage",
                    answer({{"status", true},
                            {"title", "t"},
                            {"table_data",
                             {{{"device_id", "17"},
                               {"device_name", "Pump"},
                               {"percentage_diff", "12%"},
                               {"higer_percentage_flag", true}},
                              {{"device_name", "No id"}, {"percentage_diff", "1%"}}}}}));
  auto* filtered = open(new MonthlyPowerUsagePage);
  ASSERT_TRUE(shows(filtered, reactive::StatusKind::Success));
  EXPECT_NE(filtered->findChild<FilterPanel*>(), nullptr);
  EXPECT_FALSE(rowsOf(filtered)->card(0).flagged);
  // The device's id is in the row but in neither list of the card.
  EXPECT_EQ(rowsOf(filtered)->card(0).subtitle, (QList<ReportRowsView::Field>{{"Percentage Diff", "12%"}}));
  // Outside alert mode the flag is an ordinary entry of the body, shown as text.
  EXPECT_EQ(rowsOf(filtered)->card(0).body, (QList<ReportRowsView::Field>{{"Higer Percentage Flag", "true"}}));
}

TEST_F(PowerUsageViews, TheChartButtonOpensTheCardsDeviceOrDeviceZero) {
  server().setFault(
      "POST", "/monthly-power-usage",
      answer({{"status", true},
              {"title", "t"},
              {"table_data", {{{"device_id", "17"}, {"device_name", "Pump"}}, {{"device_name", "No id"}}}}}));
  auto* page = open(new MonthlyPowerUsagePage);
  ASSERT_TRUE(shows(page, reactive::StatusKind::Success));
  QListView* cards = rowsOf(page)->cardList();
  for (const auto& [row, device] : {std::pair{0, 17}, std::pair{1, 0}}) {
    // The rectangle is in viewport coordinates, as the click needs. The offsets below add up to 64
    // pixels in from the right edge and 32 down from the top; they follow the layout of the
    // painted card, and report_rows_view_test.cpp uses the same sums, so a change of layout
    // affects both.
    const QRect card = cards->visualRect(cards->model()->index(row, 0));
    // The chart button sits before the open/close arrow at the end of the title line.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                      QPoint(card.right() - 4 - 12 - 32 - 16, card.top() + 4 + 12 + 16));
    auto* chart = qobject_cast<DailyComparisionChart*>(navigator->current());
    ASSERT_NE(chart, nullptr) << row;
    EXPECT_EQ(chart->values().deviceId, device);
    // Day 0 stands for the whole month. A first month other than 0 shows that the page's
    // selections were passed on together with the device.
    EXPECT_EQ(chart->values().day, 0);
    EXPECT_NE(chart->values().month1, 0);
    // Brings the cards back on show, as the next pass clicks in the same list.
    navigator->back();
  }
}

TEST_F(PowerUsageViews, TheDrawerAndSignOutDeleteTheReportControllersButNotTheDailyOne) {
  auto& container = reactive::Container::instance();
  // Weak pointers, so that the test itself does not keep the controllers alive. Had the drawer
  // left one in place, find() would return it, lock() would give the same object and the check
  // would fail.
  const std::weak_ptr<AnnualPowerUsageController> annual = container.find<AnnualPowerUsageController>();
  const std::weak_ptr<MonthlyPowerUsageController> monthly = container.find<MonthlyPowerUsageController>();
  // Only the third number and the text differ between the two calls: 546 leads to the annual page
  // and 573 to the monthly one.
  container.find<MyDrawerController>()->navigation(12, 140, 546, QStringLiteral("Energy / Annual"));
  EXPECT_EQ(navigator->current()->objectName(), "AnnualPowerUsagePage");
  EXPECT_NE(container.find<AnnualPowerUsageController>(), annual.lock());  // the page made a new one
  container.find<MyDrawerController>()->navigation(12, 140, 573, QStringLiteral("Energy / Monthly"));
  EXPECT_EQ(navigator->current()->objectName(), "MonthlyPowerUsagePage");
  EXPECT_NE(container.find<MonthlyPowerUsageController>(), monthly.lock());

  // Built here so that there is a daily controller to survive the sign-out.
  container.find<DailyPowerUsageController>();
  run(container.find<MyDrawerController>()->makeLogout(false));
  // Asked with isBuilt() because find() would build a missing controller and so hide that it was
  // deleted.
  EXPECT_FALSE(container.isBuilt<AnnualPowerUsageController>());
  EXPECT_FALSE(container.isBuilt<MonthlyPowerUsageController>());
  EXPECT_TRUE(container.isBuilt<DailyPowerUsageController>());
}

class DailyChartView : public PowerUsageViews {
 protected:
  // Opens a chart comparing May with April 2024 for device 17 and waits until it is drawn. The log
  // is cleared first, so the counts that follow start with this page's own request.
  DailyComparisionChart* openChart(int day) {
    DailyComparisonRequest request;
    request.building = 1;
    request.month1 = 5;
    request.year1 = 2024;
    request.month2 = 4;
    request.year2 = 2024;
    request.deviceId = 17;
    request.day = day;
    server().clearRequests();
    auto* page = open(new DailyComparisionChart(request));
    // An EXPECT, because gtest's ASSERT macros need a function that returns void. After a timeout
    // the page is returned without a chart.
    EXPECT_TRUE(waitUntil([&] { return page->chart() != nullptr; }));
    return page;
  }
};

TEST_F(DailyChartView, OneResizeDragSendsOneRequest) {
  auto* page = openChart(0);
  ASSERT_EQ(server().requestsTo("/monthly-power-usage").size(), 1u);
  // However long the steps take, the layout's request waits until the test ends the drag.
  page->setRelayoutDelay(std::chrono::hours(1));
  // Each step of the drag reaches the page before the next.
  for (int width = 1000; width < 1100; width += 10) {
    // Ten widths, 1000 to 1090, give ten chances for a request too many.
    stack.resize(width, 800);
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(finishPostedWork());
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(server().requestsTo("/monthly-power-usage").size(), 1u) << "asked during the drag";
  page->setRelayoutDelay(std::chrono::milliseconds(0));  // the size has held: the request follows
  ASSERT_TRUE(waitUntil([&] { return server().requestsTo("/monthly-power-usage").size() == 2; }));
  // Its chart drawn, the page has nothing left to ask.
  ASSERT_TRUE(waitUntil([&] { return page->chart() != nullptr; }));
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(server().requestsTo("/monthly-power-usage").size(), 2u);
}

TEST_F(DailyChartView, ShareWritesTheChartAtThreeTimesItsSizeReplacingTheLast) {
  auto sheet = std::make_shared<platform::FakeShareSheet>();
  // Registered under the interface's type, so code that looks up a ShareSheet gets the fake, while
  // the test keeps its own pointer to read what was shared.
  reactive::Container::instance().put<platform::ShareSheet>(sheet);
  auto* page = openChart(0);
  const QString path = QDir(platform::documentsDir()).filePath("quill_chart.png");
  // A file left by an earlier run could otherwise pass for the first one written.
  QFile::remove(path);
  for (const QSize size : {QSize(900, 600), QSize(700, 500)}) {
    SCOPED_TRACE(size.width());
    // The new layout asks again (dropping the old chart first), then draws the new chart.
    const std::size_t asked = server().requestsTo("/monthly-power-usage").size();
    stack.resize(size);
    ASSERT_TRUE(waitUntil([&] { return server().requestsTo("/monthly-power-usage").size() == asked + 1; }));
    ASSERT_TRUE(waitUntil([&] { return page->chart() != nullptr && page->chart()->isVisible(); }));
    QTest::mouseClick(page->shareButton(), Qt::LeftButton);
    // Read straight after the click, with no wait between, so the page has to write the file
    // before its click handler returns.
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    // A chart of 600 by 400 must give an image of 1800 by 1200. As the window size changes between
    // passes, an image left from the first would not fit the second chart.
    EXPECT_EQ(written.size(), page->chart()->size() * 3);
  }
  ASSERT_EQ(sheet->shared.size(), 2);
  // Both shares use one path, which is why the second image replaces the first.
  EXPECT_EQ(sheet->shared.last().paths, QStringList{path});
  EXPECT_EQ(page->closeButton()->toolTip(), "Close this view");
  EXPECT_EQ(page->shareButton()->toolTip(), "Share this view");
}

// Double-clicks a pixel of the point; false when no pixel shows it.
bool doubleTap(chart::ChartView& view, int series, int point) {
  // Tries every second pixel, row by row from the top, and lets the view's own hit test say which
  // point is there. This avoids copying the chart's scaling into the test.
  for (int y = 0; y < view.height(); y += 2)
    for (int x = 0; x < view.width(); x += 2) {
      const auto hit = view.pointAt(QPointF(x, y));
      if (hit && hit->series == series && hit->point == point) {
        // Two single clicks, because the view pairs them itself by its clock, which the callers
        // replace with a manual one.
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, y));
        // Stops at once: the double tap may already have opened another page, and further clicks
        // would count as new taps.
        return true;
      }
    }
  return false;
}

TEST_F(DailyChartView, ADoubleTapOnADayOpensThatDaysChartAndADayChartOpensNothing) {
  auto* month = openChart(0);
  auto* view = qobject_cast<chart::ChartView*>(month->chart());
  ASSERT_NE(view, nullptr);
  view->setClock(std::make_shared<chart::ManualClock>());  // both clicks in one double-tap window
  ASSERT_TRUE(doubleTap(*view, 1, 13));                    // the second month's 14th
  auto* day = qobject_cast<DailyComparisionChart*>(navigator->current());
  ASSERT_NE(day, nullptr);
  // The month chart is of the same class, so the cast alone would also succeed if nothing had
  // opened.
  ASSERT_NE(day, month);
  // Points count from 0, so point 13 is day 14.
  EXPECT_EQ(day->values().day, 14);
  EXPECT_EQ(day->values().deviceId, 17);
  // The tapped series belongs to April, yet the first month is still 5: the day is filled in and
  // the pair of months stays as it was.
  EXPECT_EQ(day->values().month1, 5);

  ASSERT_TRUE(waitUntil([&] { return day->chart() != nullptr; }));
  auto* hours = qobject_cast<chart::ChartView*>(day->chart());
  hours->setClock(std::make_shared<chart::ManualClock>());
  ASSERT_TRUE(doubleTap(*hours, 1, 5));
  EXPECT_EQ(navigator->current(), day);
  // open() left the month chart as the only page and the day chart was added to it, which makes
  // two. A third would mean that the tap on an hour opened something.
  EXPECT_EQ(navigator->depth(), 2);
}

}  // namespace power_usage_views_test
}  // namespace integration
