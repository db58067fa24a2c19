/*
 * Builds HTML charts from payload models and checks what the finished widget shows: title and
 * content by group, scrolling, and how scripts and image addresses in the HTML are treated. The
 * chart tests change the model first and then call build(), which hands buildChart a copy, so
 * later changes to the model would not show. They read the result by casting the widget to
 * HtmlChartView. The last test opens a drill-down dialog over a visible window and clicks inside
 * and then outside it. The tests share no state of their own, as each makes its models and widgets
 * afresh.
 */
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/ui/widget/chart_drill_down_dialog.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/safe_html_document.h"
#include "chart_fixtures.h"

namespace {

// The result belongs to the caller, and the widget goes when the unique_ptr does. fullScreen is
// the one setting that the tests vary besides the model.
std::unique_ptr<QWidget> build(const DemoUsageModel& model, bool fullScreen) {
  ChartKey key;
  return std::unique_ptr<QWidget>(buildChart(chart::TooltipBehavior(), std::make_shared<DemoUsageModel>(model), {},
                                             ChartContext::make("en", false), key, fullScreen));
}

TEST(HtmlChartView, EveryHtmlKindShowsTitleAndContentOfItsGroup) {
  for (BasicWidgetId id : {BasicWidgetId::chart9, BasicWidgetId::chart10, BasicWidgetId::chart11,
                           BasicWidgetId::chart12, BasicWidgetId::chart13, BasicWidgetId::chart14,
                           BasicWidgetId::chart15, BasicWidgetId::chart27, BasicWidgetId::chart28}) {
    const auto f = chartFixture(id);
    const auto w = build(*f.model, false);
    auto* view = qobject_cast<HtmlChartView*>(w.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText(), f.model->title);
    EXPECT_TRUE(view->contentText().contains("Usage is 12% below last week."));
    EXPECT_TRUE(view->contentText().contains("Gym: 450 kWh"));
  }
  // The model carries all three texts at once plus chart_data, so the group number alone decides:
  // group 2 must give "two", not "one" and not the "x" of chart_data.
  for (int group : {1, 2, 7}) {
    DemoUsageModel m = readPayload(R"({"y_label": "", "basic_widget_id": 7, "title": "T", "chart_data": "<p>x</p>"})");
    m.basicWidgetGroupId = BasicWidgetGroupId(group);
    m.htmlGroup1 = "<p>one</p>";
    m.htmlGroup2 = "<p>two</p>";
    m.htmlGroup7 = "<p>seven</p>";
    const QString expected = group == 1 ? "one" : group == 2 ? "two" : "seven";
    // The temporary widget lives until the end of the full expression, so the view still exists
    // while its text is read.
    EXPECT_EQ(qobject_cast<HtmlChartView*>(build(m, false).get())->contentText(), expected);
  }
}

TEST(HtmlChartView, OtherGroupsAndGaugePayloadsShowOnlyTheTitle) {
  // Two ways to end up without content: a group outside 1, 2 and 7, and a group that can show HTML
  // but whose chart_data is an object instead of a string.
  const DemoUsageModel group3 = readPayload(
      R"({"y_label": "", "basic_widget_id": 7, "basic_widget_group_id": 3, "title": "T", "chart_data": "<p>x</p>"})");
  const DemoUsageModel gauge = readPayload(
      R"({"y_label": "", "basic_widget_id": 7, "basic_widget_group_id": 2, "title": "T", "chart_data": {"gauge_value": 3}})");
  for (const auto* m : {&group3, &gauge}) {
    const auto w = build(*m, false);
    auto* view = qobject_cast<HtmlChartView*>(w.get());
    EXPECT_EQ(view->titleText(), "T");
    EXPECT_TRUE(view->contentText().isEmpty());
  }
}

TEST(HtmlChartView, ScrollsInACardButNotInFullScreen) {
  const auto f = chartFixture(BasicWidgetId::chart9);
  const auto card = build(*f.model, false);
  // The search for a QScrollArea looks for a wrapper around the content. The QTextEdit inside the
  // view is a QAbstractScrollArea but no QScrollArea, so it does not count as one.
  const auto full = build(*f.model, true);
  EXPECT_TRUE(qobject_cast<HtmlChartView*>(card.get())->isScrollable());
  EXPECT_NE(card->findChild<QScrollArea*>(), nullptr);
  EXPECT_FALSE(qobject_cast<HtmlChartView*>(full.get())->isScrollable());
  EXPECT_EQ(full->findChild<QScrollArea*>(), nullptr);
}

TEST(HtmlChartView, ServerHtmlRunsNoScriptAndLoadsNothing) {
  QTemporaryDir dir;
  // Solid red makes the file easy to spot in the drawing. The save is asserted because a missing
  // file would let the checks below pass without proving anything.
  QImage secret(4, 4, QImage::Format_RGB32);
  secret.fill(Qt::red);
  const QString file = dir.filePath("secret.png");
  ASSERT_TRUE(secret.save(file));
  const QString url = QUrl::fromLocalFile(file).toString();

  DemoUsageModel m = readPayload(R"({"y_label": "", "basic_widget_id": 7, "basic_widget_group_id": 1, "title": "T"})");
  // The same file is named in several ways: quoted, unquoted in capitals, and as a table
  // background. arg() replaces every %1, so one call fills them all.
  m.htmlGroup1 = QStringLiteral(
                     "<p>before</p><script>document.write('evil')</script>"
                     "<img src=\"%1\" alt=\"Floor plan\"><img src='https://example.com/a.png'>"
                     "<IMG SRC=%1 ALT=Map>"
                     "<table background=\"%1\"><tr><td>cell</td></tr></table><p>after</p>")
                     .arg(url);
  const auto w = build(m, false);
  auto* view = qobject_cast<HtmlChartView*>(w.get());
  const QString text = view->contentText();
  EXPECT_TRUE(text.contains("before"));
  EXPECT_TRUE(text.contains("after"));
  EXPECT_TRUE(text.contains("Floor plan"));
  EXPECT_TRUE(text.contains("Map"));
  EXPECT_FALSE(text.contains("evil"));
  EXPECT_FALSE(text.contains("document.write"));

  // The document is also asked directly. A plain QTextDocument would read a local file by itself
  // in resource(), so a null result for a file that exists shows that this class does not.
  SafeHtmlDocument document;
  document.setServerHtml(QStringLiteral("<img src=\"%1\">").arg(url));
  EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(url)).isNull());
  EXPECT_FALSE(SafeHtmlDocument::sanitize(QStringLiteral("<p><img src=\"%1\"></p>").arg(url)).contains("img"));
  // What is drawn holds no red pixel from the local file.
  w->resize(300, 300);
  // The comparison is with exact red. ASSERT stops at the first hit; EXPECT could report up to
  // 90,000 pixels for 300 x 300.
  const QImage image = w->grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_NE(image.pixel(x, y), qRgb(255, 0, 0));
  }
}

}  // namespace

namespace {

TEST(ChartDrillDownDialog, IsModalRoundedDimsItsWindowAndClosesOnAClickOutside) {
  QWidget window;
  window.setAutoFillBackground(true);
  // A white window has a gray value of 255, which gives the dimming check below a known start:
  // with the barrier over it, the value must fall under 160.
  window.setPalette(QPalette(Qt::white));
  window.resize(800, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* content = new QLabel("Month 2024-01");
  content->setMinimumSize(400, 300);
  // QPointer turns null if the dialog is deleted, so the checks after closing can accept both a
  // hidden dialog and a deleted one.
  QPointer<ChartDrillDownDialog> dialog = ChartDrillDownDialog::showFor(content, &window);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(content->geometry(), dialog->rect());       // no margin
  EXPECT_FALSE(dialog->mask().contains(QPoint(1, 1)));  // the corner is cut
  EXPECT_TRUE(dialog->mask().contains(dialog->rect().center()));
  // The page behind is dimmed while the dialog is open.
  auto* barrier = window.findChild<QWidget*>("modalBarrier");
  ASSERT_TRUE(barrier);
  EXPECT_EQ(barrier->geometry(), window.rect());
  // The barrier is a child of the window, so grab() draws it along with the page.
  EXPECT_LT(qGray(window.grab().toImage().pixel(5, 5)), 160);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(dialog->width() / 2, dialog->height() / 2));
  EXPECT_TRUE(dialog && dialog->isVisible());
  // The point is in the dialog's own coordinates, so -20, -20 lies beyond its top left corner.
  // Just a press is sent, without a release, so the press itself has to close the dialog.
  QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(-20, -20));
  // Objects passed to deleteLater() stay until an event loop handles them. This runs those
  // deletions now, before the search for the barrier.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  EXPECT_EQ(window.findChild<QWidget*>("modalBarrier"), nullptr);
}

}  // namespace
