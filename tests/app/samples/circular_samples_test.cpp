/*
 * Checks the pie, doughnut, radial bar, funnel and pyramid samples as shown widgets: that they
 * draw, what their tooltips say, and how selection, image loading and export behave. A test takes
 * a view by key and reaches its chart through chartViewOf; it then drives the chart or the
 * sample's buttons and reads back texts, pixels or files. After a rebuild the chart description is
 * fetched again rather than kept. The Arabic tooltip test compares grabs of the window, and the
 * export test writes to the documents folder and clears its path before and after.
 */
#include <set>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <chart/core/clock.h>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "reactive/snackbar.h"
#include "platform/folders.h"
#include "sample_list.h"
#include "sample_view_harness.h"

namespace {

// Pairs a sample's key with the class name its view has to report.
struct CircularRow {
  const char* key;
  const char* className;
};

// The circular, funnel and pyramid samples.
const CircularRow kCircularRows[] = {
    {"default_pie_chart", "PieDefault"},
    {"pie_with_grouping", "PieGrouping"},
    {"pie_with_data_labels", "PieDataLabels"},
    {"pie_with_smart_data_labels", "PieSmartDataLabels"},
    {"pie_with_various_radius", "PieRadius"},
    {"semi_pie_chart", "SemiPieChart"},
    {"pie_with_gradient", "PieGradient"},
    {"pie_with_imageShader", "PieImageShader"},
    {"pie_point_render_mode", "PiePointRenderMode"},
    {"default_doughnut_chart", "DoughnutDefault"},
    {"doughnut_with_center_elevation", "DoughnutElevation"},
    {"doughnut_with_color_mapping", "DoughnutCustomization"},
    {"doughnut_with_rounded_corners", "DoughnutRounded"},
    {"semi_doughnut_chart", "SemiDoughnutChart"},
    {"doughnut_with_gradient", "DoughnutGradient"},
    {"customized_radialbar_chart", "RadialBarCustomized"},
    {"default_radialbar_chart", "RadialBarDefault"},
    {"radialbar_with_legend", "RadialBarAngle"},
    {"radialbar_with_gradient", "RadialBarGradient"},
    {"overfilled_radialbar", "OverfilledRadialBar"},
    {"chart_with_legend", "LegendDefault"},
    {"legend_with_various_options", "LegendOptions"},
    {"circular_floating_legend", "CircularFloatingLegend"},
    {"export_circular_chart", "ExportCircular"},
    {"circular_localization", "LocalizationCircularChart"},
    {"circular_selection", "CircularSelection"},
    {"circular_dynamic_selection", "DynamicCircularSelection"},
    {"pie_tooltip_position", "PieTooltipPosition"},
    {"default_funnel_chart", "FunnelDefault"},
    {"funnel_with_legend", "FunnelLegend"},
    {"funnel_with_smart_labels", "FunnelSmartLabels"},
    {"default_pyramid_chart", "PyramidDefault"},
    {"pyramid_with_legend", "PyramidLegend"},
    {"pyramid_with_smart_labels", "PyramidSmartLabels"},
};

// Gives the first chart view below the sample, or null while there is none. The sample keeps
// ownership.
chart::ChartView* chartViewOf(const SampleView& view) { return view.findChild<chart::ChartView*>(); }

// Pixels drawn in the middle of an image (the plot's part of it).
int circularInk(const QImage& image) {
  // Looks at the middle three fifths in each direction, so 480 by 360 pixels of an 800 by 600
  // image, and counts those that are not fully transparent.
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

// The locale that number patterns of the default locale follow, for the time of a test.
class EnglishDefault {
 public:
  EnglishDefault() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~EnglishDefault() { QLocale::setDefault(saved_); }

 private:
  // Filled with the default locale before the constructor's body changes it, which is what lets
  // the destructor put the old one back.
  QLocale saved_;
};

}  // namespace

TEST(CircularSamples, EachKeyShowsItsChartDrawn) {
  std::set<QString> keys;
  for (const CircularRow& row : kCircularRows) {
    keys.insert(QLatin1String(row.key));
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(row.key), 4);
    ASSERT_TRUE(view) << row.key;
    // A key wired to the wrong sample would still draw a chart; the class name catches that.
    EXPECT_EQ(view->sampleClassName(), QLatin1String(row.className)) << row.key;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << row.key;
    chart::ChartView* c = chartViewOf(*view);
    ASSERT_TRUE(c) << row.key;
    EXPECT_GT(circularInk(c->toImage()), 2000) << row.key;
  }
  // Fails when a key is listed twice, as the set then holds fewer keys than the table has rows.
  EXPECT_EQ(keys.size(), std::size(kCircularRows));
}

TEST(CircularSamples, TooltipRulesRewriteTheLibrarysText) {
  // Named so that it lives to the end of the test: the expected texts have English digit grouping,
  // as in 505,370.
  const EnglishDefault english;
  struct Case {
    const char* key;
    int point;
    QString text;
  };
  // The point is an index into the first series, and texts have to match to the character,
  // including the two spaces after Russia. In the pyramid with a legend, point 2 reads "3 years"
  // with no months, while point 3 keeps its "0 years".
  const Case cases[] = {
      {"pyramid_with_legend", 0, "7 years 3 months"},
      {"pyramid_with_legend", 1, "6 years 6 months"},
      {"pyramid_with_legend", 3, "0 years 8 months"},
      {"pyramid_with_legend", 2, "3 years"},
      {"pyramid_with_smart_labels", 9, "China : 1,433,783,686"},
      {"pyramid_with_smart_labels", 1, "Russia  : 145,872,256"},
      {"funnel_with_legend", 5, "Food : 27%"},
      {"pie_with_various_radius", 0, "Argentina : 505,370"},
      {"overfilled_radialbar", 1, "Average : $7.2K"},
      {"default_radialbar_chart", 0, "John : 10m"},
  };
  for (const Case& k : cases) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(k.key), 4);
    ASSERT_TRUE(view) << k.key;
    chart::ChartView* c = chartViewOf(*view);
    ASSERT_TRUE(c) << k.key;
    c->showTooltip(0, k.point);
    EXPECT_EQ(c->tooltipText(), k.text) << k.key << " " << k.point;
  }
}

TEST(CircularSamples, ArabicSampleIsLaidOutRightToLeft) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("circular_localization"), 4);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartViewOf(*view);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->layoutDirection(), Qt::RightToLeft);
  const auto& d = std::get<chart::CircularChart>(c->chart());
  EXPECT_EQ(d.title.text, QStringLiteral("تكوين مياه المحيطات"));
  EXPECT_EQ(d.direction, Qt::RightToLeft);
  // Checked before the locale is dereferenced below.
  ASSERT_TRUE(d.locale);
  EXPECT_EQ(d.locale->name(), QStringLiteral("ar_AE"));
  EXPECT_TRUE(d.legend.visible);
  c->showTooltip(0, 0);
  // The string is in reading order, not screen order: the slice's name comes first and the percent
  // sign last, though the text is painted from right to left.
  EXPECT_TRUE(c->tooltipText().endsWith(QLatin1Char('%'))) << c->tooltipText().toStdString();
  EXPECT_TRUE(c->tooltipText().startsWith(QStringLiteral("الكلور")));
}

// The Arabic sample's tooltip reads right to left, in what the window shows: its marker stands at
// the box's right end with the text before it; the text is the library's own with "%" appended.
TEST(CircularSamples, ArabicTooltipStandsItsMarkerAtTheRight) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("circular_localization"), 4);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartViewOf(*view);
  ASSERT_TRUE(c);
  auto clock = std::make_shared<chart::ManualClock>();
  // From here the chart's time moves only when the test advances this clock.
  c->setClock(clock);
  QWidget& window = *view->window();
  // What the window last painted, once the view's own ticker has drawn the frame at the clock's time.
  const auto shownAfter = [&](qint64 ms) {
    clock->advance(ms);
    // Several rounds, because one event may post another, such as a tick that asks for a repaint.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    // Grabbed from the screen rather than rendered from the widget, so it holds what was really
    // painted. RGB32 has no alpha, so the comparison below sees colour alone.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Five seconds let the chart's opening animation finish first; slices still moving would
  // otherwise count as part of the tooltip.
  const QImage before = shownAfter(5000);
  c->showTooltip(0, 0);
  const QImage after = shownAfter(1000);
  // The two pictures are compared by coordinate, so they need the same size.
  ASSERT_EQ(before.size(), after.size());

  // The box: where the tooltip changed the picture.
  QRect box;
  // Each changed pixel widens the box just enough to contain it, starting from an empty rectangle.
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1);
  ASSERT_FALSE(box.isEmpty()) << "no tooltip shown";
  // The marker is the slice's colour, the only vivid ink in a grey box; the text is the light or
  // dark ink.
  const QColor fill = after.pixelColor(box.left() + 3, box.center().y());
  // Sums of x and pixel counts, one pair for each ink; sum over count gives the ink's mean
  // position.
  qint64 markerX = 0, textX = 0;
  int marker = 0, text = 0;
  // Inside the box's rounded corners and above its nub, where the slice does not show through.
  const QRect inside = box.adjusted(4, 4, -4, -10);
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor p = after.pixelColor(x, y);
      // Strong colour that is not too dark is the marker. What is left counts as text when its
      // lightness is more than 100 from the box's fill, which passes over the fill and faint
      // edges.
      if (p.hsvSaturation() > 120 && p.value() > 60) markerX += x, ++marker;
      else if (qAbs(p.lightness() - fill.lightness()) > 100) textX += x, ++text;
    }
  // Enough pixels for a steady mean, and no division by zero below.
  ASSERT_GT(marker, 10);
  ASSERT_GT(text, 10);
  EXPECT_GT(double(markerX) / marker, box.center().x()) << "marker at the right";
  // The mean positions are compared, so the order holds whatever the widths of text and marker.
  EXPECT_GT(double(markerX) / marker, double(textX) / text) << "text before the marker";

  // The library's text for the slice, from the same description without the sample's rule.
  chart::CircularChart plain = std::get<chart::CircularChart>(c->chart());
  // Cleared on the copy only; without the rule the tooltip shows the library's unchanged text.
  plain.onTooltipRender = nullptr;
  chart::ChartView library;
  // The same size as the sample's chart, so both lay out alike.
  library.resize(c->size());
  library.setChart(plain);
  library.showTooltip(0, 0);
  ASSERT_FALSE(library.tooltipText().isEmpty());
  EXPECT_EQ(c->tooltipText(), library.tooltipText() + QLatin1Char('%'));
}

TEST(CircularSamples, SelectionReadsTheSecondValuesAndARebuildClearsIt) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("circular_selection"), 4);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartViewOf(*view);
  ASSERT_TRUE(c);
  const auto& series = std::get<chart::CircularChart>(c->chart()).series.front();
  EXPECT_EQ(series.data.y(0), 54.0) << "CHN from the second series, not 17";
  // Tries every fourth pixel each way, row by row, and returns the first spot that lies on point
  // 0, or (-1, -1) if there is none. This spares the test from working out the slice's geometry.
  const auto hit = [&] {
    for (int y = 0; y < c->height(); y += 4)
      for (int x = 0; x < c->width(); x += 4)
        if (const auto p = c->pointAt(QPointF(x, y)); p && p->point == 0) return QPoint(x, y);
    return QPoint(-1, -1);
  }();
  ASSERT_GE(hit.x(), 0);
  // A real click at the found spot, so selection takes the path a user's would.
  QTest::mouseClick(c, Qt::LeftButton, {}, hit);
  ASSERT_TRUE(std::get<chart::CircularChart>(c->chart()).series.front().selectionBehavior->selected());
  // The description is read again after the rebuild, because a reference taken earlier may belong
  // to the replaced chart.
  view->rebuild();
  EXPECT_FALSE(std::get<chart::CircularChart>(c->chart()).series.front().selectionBehavior->selected());
}

TEST(CircularSamples, ImagePieWaitsForAllFourImages) {
  // The test shows the view itself, so it can look at it before any events have been processed.
  const std::unique_ptr<SampleView> view = madeSample(QStringLiteral("pie_with_imageShader"));
  ASSERT_TRUE(view);
  view->resize(800, 600);
  view->show();
  // Looks the bar up at each call, so a bar that was removed and one that is merely hidden both
  // count as not busy.
  const auto busy = [&] {
    auto* bar = view->findChild<QProgressBar*>(QStringLiteral("sampleProgress"));
    return bar && bar->isVisible();
  };
  EXPECT_TRUE(busy()) << "no image yet";
  EXPECT_FALSE(chartViewOf(*view));
  // The images arrive through the event loop, so the chart can appear only after this.
  QCoreApplication::processEvents();
  chart::ChartView* c = chartViewOf(*view);
  ASSERT_TRUE(c) << "all four arrived: the chart";
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(busy());
  // A chart added to a view already on screen has to be given its size, or it would keep a default
  // one.
  EXPECT_EQ(c->size(), view->size()) << "laid out at once";
  view->rebuild();
  // The same pointer, so the rebuild neither went back to the progress bar nor made a second
  // chart.
  EXPECT_EQ(chartViewOf(*view), c) << "a later rebuild keeps the chart";
}

TEST(CircularSamples, ExportWritesATripleSizeImageAndShowsEachNewOne) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("export_circular_chart"), 4);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartViewOf(*view);
  ASSERT_TRUE(c);
  auto* button = view->findChild<QPushButton*>(QStringLiteral("exportImage"));
  ASSERT_TRUE(button);
  const QString path = QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("circularchart.png"));
  // Clears a file from an earlier run, so the image loaded below can only come from this click.
  QFile::remove(path);
  // Taken before the click, since the export shows another page over the chart.
  const QSize first = c->size();
  button->click();
  const reactive::Snackbar* told = reactive::Snackbar::current(view->window());
  ASSERT_TRUE(told);
  EXPECT_EQ(told->title(), QStringLiteral("Chart has been exported as PNG image"));
  // A missing or unreadable file loads as a null image, which the next check catches.
  QImage written(path);
  ASSERT_FALSE(written.isNull());
  // Three times each side: a chart of 800 by 600 gives an image of 2400 by 1800.
  EXPECT_EQ(written.size(), first * 3);
  auto* shown = view->findChild<QLabel*>(QStringLiteral("exportedImage"));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible()) << "the image page is on top";
  EXPECT_EQ(shown->pixmap().size(), first * 3);

  // Back, a smaller window, a second export: the file and the page show the new capture.
  view->findChild<QPushButton*>(QStringLiteral("imagePageBack"))->click();
  view->resize(600, 500);
  // Lets the layout pass the new size on to the chart before it is measured.
  QCoreApplication::processEvents();
  const QSize second = c->size();
  // With equal sizes, the old picture could not be told from the new one.
  ASSERT_NE(second, first);
  button->click();
  written = QImage(path);
  EXPECT_EQ(written.size(), second * 3);
  QCoreApplication::processEvents();
  // An earlier image page may still exist with a label of the same name, so the visible label is
  // the one to read.
  shown = nullptr;
  for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("exportedImage")))
    if (label->isVisible()) shown = label;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixmap().size(), second * 3);

  // A folder in the file's place: the write fails, and the snackbar says so.
  view->findChild<QPushButton*>(QStringLiteral("imagePageBack"))->click();
  // The file has to go first, as mkpath cannot make a folder where a file of that name stands.
  QFile::remove(path);
  ASSERT_TRUE(QDir().mkpath(path));
  button->click();
  // Fetched again, because the snackbar from the earlier exports may have been replaced.
  told = reactive::Snackbar::current(view->window());
  ASSERT_TRUE(told);
  EXPECT_EQ(told->title(), QStringLiteral("Failed!"));
  EXPECT_FALSE(told->message().isEmpty());
  // Removes the folder, which the QFile::remove at the start of a later run could not do.
  QDir(path).removeRecursively();
}
