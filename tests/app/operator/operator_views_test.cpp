/*
 * Drives the operator and leakage report pages as a user would, with the controllers and the test
 * server behind them. A test shows a page, finds its ReportArea and waits until it holds content
 * or settles, then clicks, types or opens the filter sheet and reads the widgets. Drill-downs open
 * as separate top-level dialogs, so they are looked up among the application's windows by the view
 * they contain. Shared files go to a fake share sheet that records them. Language and layout
 * direction belong to the whole application and are put back for the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <chart/core/clock.h>
#include <chart/view/chart_view.h>

#include "../../integration/integration_fixture.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/advanced_reporting/water_leakage_filter_dropdown.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/chart_drill_down_dialog.h"
#include "app/ui/widget/report_area.h"
#include "app/ui/widget/report_rows_view.h"
#include "helpers/box_functions.h"
#include "platform/fake_share_sheet.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "ui/data_grid.h"

namespace integration {
namespace {

using Kind = reactive::StatusKind;
using Status = reactive::Status<OperatorReportController::Report>;

// Holds the page helpers and the share sheet used by the tests. Pages are returned as unique
// pointers, so a page closes with its test or at the end of a loop pass.
class ReportViews : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    openBoxes();
    sheet = std::make_shared<platform::FakeShareSheet>();
    // Registered under the interface, before a page exists, so that a share from the page ends up
    // in this recorder.
    reactive::Container::instance().put<platform::ShareSheet>(sheet);
  }
  void TearDown() override {
    // The dialogs are top-level windows and can still be open when a test ends, above all when an
    // assertion left it early. One left behind would be found by dialog() in the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ChartDrillDownDialog*>(w)) delete w;
    // The default locale holds for the whole process; a test that stopped in Arabic would
    // otherwise change the texts in later ones.
    QLocale::setDefault(QLocale(QLocale::English));
    IntegrationTest::TearDown();
  }
  static void script(const char* method, const std::string& path, int status, std::string body) {
    standin::Fault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.times = 1;
    server().setFault(method, path, fault);
  }
  static std::unique_ptr<OperatorReportPage> showOperator() {
    auto page = std::make_unique<OperatorReportPage>();
    page->resize(1200, 800);
    page->show();
    return page;
  }
  static std::unique_ptr<AdvancedReportPage> showLeakage(QSize size) {
    auto page = std::make_unique<AdvancedReportPage>();
    page->resize(size);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    return page;
  }
  static ReportArea* areaOf(QWidget* root) { return root->findChild<ReportArea*>(); }
  // Page 0 of the area counts as loading; the label or content in its place counts as settled. A
  // missing area counts as not settled.
  static bool settled(ReportArea* area) { return area && area->currentWidget() != area->widget(0); }
  // The open drill-down that shows a V.
  template <class V = QWidget>
  static ChartDrillDownDialog* dialog() {
    // With a month and a day open at once, V picks the right dialog. Hidden dialogs are passed
    // over, so one that was just closed is not returned in place of its successor.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<ChartDrillDownDialog*>(w); d && d->isVisible() && d->findChild<V*>()) return d;
    return nullptr;
  }
  // Double-taps the first point of the first series of the chart shown in `area`.
  static bool doubleTapFirstColumn(ReportArea* area) {
    auto* view = qobject_cast<chart::ChartView*>(area->content());
    if (!view) return false;
    // The clock is replaced so that the chart sees no time pass between the two clicks; on a slow
    // machine real time could turn them into two single taps.
    view->setClock(std::make_shared<chart::ManualClock>());
    // Searches the chart in steps of two pixels until pointAt reports series 0, point 0, so the
    // test does not depend on where the layout puts the column. The result is false if the content
    // is no chart or the point is not found.
    for (int y = 0; y < view->height(); y += 2)
      for (int x = 0; x < view->width(); x += 2)
        if (const auto hit = view->pointAt(QPointF(x, y)); hit && hit->series == 0 && hit->point == 0) {
          QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
          QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
          return true;
        }
    return false;
  }
  // Reads the texts from the grid's model in its row order, so filtering and sorting show up in
  // the result.
  static QStringList column(ui::DataGrid* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out.append(grid->model()->index(r, c).data().toString());
    return out;
  }

  std::shared_ptr<platform::FakeShareSheet> sheet;
};

TEST_F(ReportViews, NoRecordsInTheUsersLanguage) {
  const std::pair<QLocale::Language, const char*> cases[] = {{QLocale::English, "No Records"},
                                                             {QLocale::Dutch, "Geen gegevens"},
                                                             {QLocale::German, "Keine Aufzeichnungen"},
                                                             {QLocale::Arabic, "لا توجد سجلات"}};
  for (const auto& [language, text] : cases) {
    SCOPED_TRACE(text);
    // The order matters: the locale is set before the page builds its texts, and the old
    // controller is removed so that a new one asks for the contracts again and gets the scripted
    // empty list.
    QLocale::setDefault(QLocale(language));
    reactive::Container::instance().remove<OperatorReportController>();
    script("GET", "/operator-contract-list", 200, R"({"status":true,"contract_list":[]})");
    const auto page = showOperator();
    ReportArea* area = areaOf(page.get());
    ASSERT_TRUE(waitUntil([&] { return settled(area); }));
    EXPECT_EQ(area->currentWidget(), area->label());
    EXPECT_EQ(area->label()->text(), QString::fromUtf8(text));
    // Without a contract there is nothing to ask reports for. The count runs over all passes so
    // far, so it has to stay 0 in every language.
    EXPECT_EQ(server().requestsTo("/api/mobile-app/operator-report-list").size(), 0u);
  }
}

TEST_F(ReportViews, ColumnsDrillToTheirMonthAndDaysToTheirRows) {
  const auto page = showOperator();
  ReportArea* area = areaOf(page.get());
  ASSERT_TRUE(waitUntil([&] { return area->isShowingContent(); }));

  // A report's column carries a year-month: its month opens.
  ASSERT_TRUE(doubleTapFirstColumn(area));
  ASSERT_TRUE(waitUntil([&] { return dialog<OperatorDrillDownMonthReportView>(); }));
  auto* month = dialog<OperatorDrillDownMonthReportView>()->findChild<OperatorDrillDownMonthReportView*>();
  ASSERT_TRUE(month);
  ReportArea* monthArea = areaOf(month);
  ASSERT_TRUE(waitUntil([&] { return monthArea && monthArea->isShowingContent(); }));
  // The newest report request is the month's, known by its year_month, which the whole report is
  // asked for without.
  EXPECT_TRUE(server().requestsTo("/api/mobile-app/operator-report").back().hasParam("year_month"));

  // A month's column carries a date: its day opens, with the rows the server gave.
  script("GET", "/report-drill-down", 200,
         R"({"status":true,"date":"D","table_data":[)"
         R"({"work_order":2,"begin_time":"09:00","status_completed":false,"note":"beta"},)"
         R"({"work_order":1,"begin_time":"08:00","status_completed":true,"note":"alpha"},)"
         R"({"work_order":3}]})");
  // The script above is in place before this tap, since the tap sends the request for the day. The
  // rows come in the order 2, 1, 3 and the last has one key, so that sorting and missing cells can
  // be told apart below.
  ASSERT_TRUE(doubleTapFirstColumn(monthArea));
  ASSERT_TRUE(waitUntil([&] { return dialog<OperatorDrillDownDateReportView>(); }));
  auto* day = dialog<OperatorDrillDownDateReportView>()->findChild<OperatorDrillDownDateReportView*>();
  ASSERT_TRUE(day);
  ReportArea* dayArea = areaOf(day);
  ASSERT_TRUE(waitUntil([&] { return dayArea->isShowingContent(); }));
  auto* rows = qobject_cast<ReportRowsView*>(dayArea->content());
  ASSERT_TRUE(rows);
  // Card 0 is the server's first row: work_order gives the title, begin_time and status_completed
  // are subtitle keys, and note is left for the body.
  const auto card = rows->card(0);
  EXPECT_EQ(card.title, "Work Order: 2");
  EXPECT_EQ(card.subtitle, (QList<ReportRowsView::Field>{{"Begin Time", "09:00"}, {"Status Completed", "false"}}));
  EXPECT_EQ(card.body, (QList<ReportRowsView::Field>{{"Note", "beta"}}));

  // "TRUE" finds the row holding true; the grid keeps the search and sorts by a column's texts.
  QTest::keyClicks(rows->searchField(), "TRUE");
  EXPECT_EQ(rows->cardList()->model()->rowCount(), 1);
  EXPECT_EQ(rows->card(0).title, "Work Order: 1");
  auto* toggle = day->findChild<QToolButton*>("dateViewSwitch");
  // The button names the view now shown, not the one a click leads to.
  EXPECT_EQ(toggle->text(), "Card View");
  toggle->click();
  EXPECT_EQ(toggle->text(), "Grid View");
  EXPECT_TRUE(rows->isGridView());
  EXPECT_EQ(rows->searchField()->text(), "TRUE");
  ui::DataGrid* grid = rows->grid();
  EXPECT_EQ(column(grid, 0), QStringList{"1"});
  rows->searchField()->clear();
  // Columns follow the keys work_order, begin_time, status_completed and note, so note is column
  // 3. The row with work order 3 has no note and shows an empty text.
  EXPECT_EQ(column(grid, 3), (QStringList{"beta", "alpha", ""})) << "a shorter row gets empty cells";
  QHeaderView* header = grid->horizontalHeader();
  // The middle of the section is well away from its edges, where a press would start resizing the
  // column instead of sorting it.
  const QPoint note(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, note);
  // The first click sorts upwards with the empty text in front, the second reverses it.
  EXPECT_EQ(column(grid, 3), (QStringList{"", "alpha", "beta"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, note);
  EXPECT_EQ(column(grid, 3), (QStringList{"beta", "alpha", ""}));

  // Another day starts with an empty search and the grid chosen last.
  QTest::keyClicks(rows->searchField(), "al");
  dialog<OperatorDrillDownDateReportView>()->close();
  QApplication::processEvents();
  const auto controller = reactive::Container::instance().find<OperatorReportController>();
  EXPECT_EQ(controller->searchText(), "");
  // Opens the day through the page's own actions, which spares the way through the month chart.
  OperatorReportView::drillDownActions(page.get()).openDateDrillDown("2024-01-03", "Work orders");
  ASSERT_TRUE(waitUntil([&] { return dialog<ReportRowsView>(); }));
  auto* next = dialog<ReportRowsView>()->findChild<ReportRowsView*>();
  EXPECT_TRUE(next->isGridView());
  EXPECT_EQ(next->searchField()->text(), "");
}

TEST_F(ReportViews, ShareWritesTheShownChartAtThreeTimesItsSizeAndNothingElse) {
  const auto page = showOperator();
  ReportArea* area = areaOf(page.get());
  ASSERT_TRUE(waitUntil([&] { return area->isShowingContent(); }));
  auto* share = page->findChild<QToolButton*>("operatorShare");
  share->click();
  ASSERT_EQ(sheet->shared.size(), 1);
  // value(0) gives an empty path when nothing was shared, so the comparison below fails cleanly
  // instead of reading past the end of the list.
  const QString path = sheet->shared[0].paths.value(0);
  EXPECT_EQ(path, QDir(platform::documentsDir()).absoluteFilePath("quill_chart.png"));
  const QImage image(path);
  // The size is compared with the chart on screen and not with fixed numbers, because the layout
  // decides how large the chart is.
  EXPECT_EQ(image.size(), area->content()->size() * 3);

  // Loading, no records or a failure on screen: nothing is shared.
  const auto controller = reactive::Container::instance().find<OperatorReportController>();
  // Kept as a copy, since the loop overwrites the controller's status and the last part needs the
  // chart shown again.
  const Status shown = controller->status();
  for (const Status& status : {Status::loading(), Status::empty(), Status::error("Broken")}) {
    controller->status = status;
    share->click();
  }
  EXPECT_EQ(sheet->shared.size(), 1);

  // A write that fails shares nothing, not even the older file.
  controller->status = shown;
  ASSERT_TRUE(QFile::remove(path));
  // A directory under the file's name makes the write fail. The older image has to be removed
  // first, as the directory could not be made while it is there.
  ASSERT_TRUE(QDir(platform::documentsDir()).mkpath("quill_chart.png"));
  share->click();
  EXPECT_EQ(sheet->shared.size(), 1);
}

TEST_F(ReportViews, TheLeakageFilterSheetFollowsTheCascade) {
  auto page = showLeakage(QSize(1200, 800));
  ReportArea* area = areaOf(page.get());
  ASSERT_TRUE(waitUntil([&] { return area->isShowingContent(); }));
  QWidget* sheetContent = page->view()->openFilterSheet();
  const auto dropdowns = sheetContent->findChildren<WaterLeakageFilterDropdown*>();
  QStringList captions;
  for (auto* d : dropdowns) captions.append(d->caption()->text());
  // The captions are compared in the order of the cascade, from the value type to the device, so
  // the last dropdown is the device's.
  EXPECT_EQ(captions, (QStringList{"Vlt Value Type", "Company", "Building", "Building Tower", "Building Floor",
                                   "Building Office", "Device"}));
  // The sheet takes three quarters of the window's height, 600 of 800 pixels here.
  EXPECT_EQ(sheetContent->height(), page->window()->height() * 3 / 4);
  EXPECT_EQ(dropdowns.last()->dropdown()->currentText(), "Leak sensor 1");
  // Choosing another device shows its report.
  dropdowns.last()->dropdown()->setCurrentIndex(1);
  // Setting the index from code does not send activated, which a combo box sends for a choice made
  // by the user. The test sends it itself, or the new device would not be selected.
  emit dropdowns.last()->dropdown()->activated(1);
  const auto controller = reactive::Container::instance().find<AdvancedReportingController>();
  EXPECT_EQ(controller->selectedDevice()->name, "Flow meter 2");
  ASSERT_TRUE(waitUntil([&] { return controller->status().isSuccess() && area->isShowingContent(); }));
  EXPECT_EQ(controller->status().value->get()->chartData[0]->basicWidgetId, BasicWidgetId::chart29);
}

// An open list stays within its box, in windows wide and narrow and on either side.
TEST_F(ReportViews, LeakageListsOpenWithinTheirBox) {
  for (const QSize size : {QSize(1600, 1000), QSize(800, 600)})
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      SCOPED_TRACE(testing::Message() << size.width() << " " << direction);
      // The direction is set before the page is built, so the page and its sheet are laid out in
      // it from the start.
      QApplication::setLayoutDirection(direction);
      auto page = showLeakage(size);
      ReportArea* area = areaOf(page.get());
      ASSERT_TRUE(waitUntil([&] { return area->isShowingContent(); }));
      QWidget* sheetContent = page->view()->openFilterSheet();
      QApplication::processEvents();
      for (auto* box : sheetContent->findChildren<WaterLeakageFilterDropdown*>()) {
        // An empty combo box opens no list, so there would be no popup to measure.
        if (box->dropdown()->count() == 0) continue;
        box->dropdown()->showPopup();
        QWidget* popup = box->dropdown()->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QRect within(box->mapToGlobal(QPoint(0, 0)), box->size());
        // The popup's left edge and width are put on the box's top line as a strip one pixel high.
        // This compares the sides alone; a list may hang below its box.
        EXPECT_TRUE(within.contains(QRect(popup->geometry().left(), within.top(), popup->width(), 1)))
            << box->caption()->text().toStdString() << ": list " << popup->geometry().left() << "+" << popup->width()
            << ", box " << within.left() << "+" << within.width();
        box->dropdown()->hidePopup();
      }
      // The page goes before the next direction is set, so it is not laid out anew on its way out.
      page.reset();
    }
  // The direction holds for the whole application, so it is put back for the tests that follow.
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The sheet stays open while the window narrows: every box follows the new width and stays
// whole within the window.
TEST_F(ReportViews, LeakageBoxesFollowTheWindowWhileTheSheetIsOpen) {
  auto page = showLeakage(QSize(1600, 1000));
  ReportArea* area = areaOf(page.get());
  ASSERT_TRUE(waitUntil([&] { return area->isShowingContent(); }));
  QWidget* sheetContent = page->view()->openFilterSheet();
  QApplication::processEvents();
  // The window first narrows and then widens again, so a box that can shrink but not grow is
  // noticed too.
  for (const QSize size : {QSize(800, 600), QSize(1200, 800)}) {
    SCOPED_TRACE(size.width());
    page->resize(size);
    QApplication::processEvents();
    const auto boxes = sheetContent->findChildren<WaterLeakageFilterDropdown*>();
    ASSERT_FALSE(boxes.isEmpty());
    for (auto* box : boxes) {
      // The width follows the window: 800 / 1.32 gives 606 pixels and 1200 / 1.32 gives 909.
      EXPECT_EQ(box->width(), qRound(size.width() / 1.32)) << box->caption()->text().toStdString();
      // Across only: the sheet scrolls its lower boxes into view.
      const int left = box->mapTo(page.get(), QPoint(0, 0)).x();
      EXPECT_TRUE(left >= 0 && left + box->width() <= page->width())
          << box->caption()->text().toStdString() << " past the window's side";
    }
  }
}

}  // namespace
}  // namespace integration
