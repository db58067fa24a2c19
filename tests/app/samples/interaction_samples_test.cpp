#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QtMath>
#include <chart/series/segment.h>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "platform/fake_url_launcher.h"
#include "reactive/container.h"
#include "reactive/snackbar.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/user_interactions/events/data_point_events.h"

namespace {

// A gallery sample on screen, its chart view on a clock the test drives.
struct InteractionSampleShown {
  std::unique_ptr<SampleView> view;
  chart::ChartView* chart = nullptr;
  std::shared_ptr<chart::ManualClock> clock = std::make_shared<chart::ManualClock>();

  explicit InteractionSampleShown(const QString& key, QSize size = {800, 600}) {
    view = shownSample(key, 1, size);
    if (!view) return;
    chart = view->findChild<chart::ChartView*>();
    if (!chart) return;
    chart->setClock(clock);
    clock->advance(2000);  // past the first-show animations
  }

  const chart::CartesianChart& described() const { return std::get<chart::CartesianChart>(chart->chart()); }
  // The chart as drawn, in the view's pixels.
  QImage image() const { return chart->grab().toImage(); }
  void tap(QPoint at) {
    QTest::mouseClick(chart, Qt::LeftButton, {}, at);
    clock->advance(400);  // past the double-tap window
  }
  void longPress(QPoint at) {
    QTest::mousePress(chart, Qt::LeftButton, {}, at);
    clock->advance(600);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, at);
  }
  QString message() const {
    const reactive::Snackbar* bar = reactive::Snackbar::current(chart->parentWidget());
    return bar ? bar->message() : QString();
  }
};

// The middles of the runs of saturated ink along a row (columns) or a column of pixels (bars).
std::vector<int> inkRuns(const QImage& image, int line, bool alongRow) {
  std::vector<int> middles;
  bool inside = false;
  int from = 0;
  const int n = alongRow ? image.width() : image.height();
  for (int i = 0; i <= n; ++i) {
    const QColor c = i < n ? (alongRow ? image.pixelColor(i, line) : image.pixelColor(line, i)) : QColor(Qt::white);
    const bool ink = c.saturation() > 60 && c.value() > 40;
    if (ink && !inside) from = i;
    if (!ink && inside) middles.push_back((from + i) / 2);
    inside = ink;
  }
  return middles;
}

// Where saturated ink starts from the top of a pixel column.
int inkTopOf(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(x, y).saturation() > 60 && image.pixelColor(x, y).value() > 40) return y;
  return -1;
}

bool nearColour(const QColor& a, const QColor& b, int tolerance = 30) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// A colour at half opacity over another.
QColor halfOver(const QColor& c, const QColor& under) {
  return QColor((c.red() + under.red()) / 2, (c.green() + under.green()) / 2, (c.blue() + under.blue()) / 2);
}

// Three columns side by side per category: the middle of each, from the spans of ink along a row
// (a hairline between two columns does not split a category). Ink stands out from the background
// at the row's end, whatever theme earlier tests left.
std::vector<int> thirds(const QImage& image, int row) {
  const QColor back = image.pixelColor(image.width() - 3, row);
  const auto ink = [&](const QColor& c) {
    const int distance =
        std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue());
    return distance > 80 && c.saturation() > 40;
  };
  std::vector<std::pair<int, int>> spans;
  for (int x = 0; x < image.width(); ++x) {
    if (!ink(image.pixelColor(x, row))) continue;
    if (!spans.empty() && x - spans.back().second <= 3) spans.back().second = x;
    else spans.emplace_back(x, x);
  }
  std::vector<int> middles;
  for (const auto& [from, to] : spans) {
    const double width = (to - from + 1) / 3.0;
    for (int k = 0; k < 3; ++k) middles.push_back(from + int((k + 0.5) * width));
  }
  return middles;
}

class SampleLaunching : public ::testing::Test {
 protected:
  void SetUp() override { reactive::Container::instance().put<platform::UrlLauncher>(launcher); }
  void TearDown() override { reactive::Container::instance().remove<platform::UrlLauncher>(true); }
  std::shared_ptr<platform::FakeUrlLauncher> launcher = std::make_shared<platform::FakeUrlLauncher>();
};

}  // namespace

TEST(InteractionSamples, SelectingItalyIn2016DimsTheRestAndEachChangeBuildsOnce) {
  InteractionSampleShown s(QStringLiteral("selection_index"));
  ASSERT_TRUE(s.chart);
  const QImage before = s.image();
  const int row = before.height() - 60;
  const std::vector<int> columns = thirds(before, row);
  ASSERT_EQ(columns.size(), 15u) << "three columns for each of five countries";
  const QColor colour2016 = before.pixelColor(columns[4], row), colour2015 = before.pixelColor(columns[3], row);
  const QColor back = before.pixelColor((columns[2] + columns[3]) / 2, row);

  // Each tap goes through a copy of the chart marked by a marker callback its columns never call:
  // a build puts the sample's own description back.
  int changes = 0;
  const auto tapMarked = [&](int column) {
    chart::CartesianChart marked = s.described();
    marked.onMarkerRender = [](chart::MarkerRenderArgs&) {};
    const auto handler = marked.onSelectionChanged;
    marked.onSelectionChanged = [handler, &changes](const chart::SelectionArgs& a) {
      ++changes;
      handler(a);
    };
    s.chart->setChart(marked);
    s.tap(QPoint(columns[std::size_t(column)], row));
    EXPECT_FALSE(s.described().onMarkerRender) << "built anew";
  };

  tapMarked(4);  // Italy, 2016
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(s.chart->selectedPoints(), (QList<chart::PointRef>{{1, 1}}));
  QImage shown = s.image();
  EXPECT_TRUE(nearColour(shown.pixelColor(columns[4], row), colour2016, 6));
  EXPECT_TRUE(nearColour(shown.pixelColor(columns[3], row), halfOver(colour2015, back), 12));
  EXPECT_TRUE(nearColour(shown.pixelColor(columns[7], row), halfOver(colour2016, back), 12));

  tapMarked(3);  // Italy, 2015: the selection moves
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(s.chart->selectedPoints(), (QList<chart::PointRef>{{0, 1}}));
  shown = s.image();
  EXPECT_TRUE(nearColour(shown.pixelColor(columns[3], row), colour2015, 6));
  EXPECT_TRUE(nearColour(shown.pixelColor(columns[4], row), halfOver(colour2016, back), 12));

  tapMarked(3);  // a second tap clears
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(s.chart->selectedPoints().isEmpty());
  EXPECT_EQ(s.image(), before);
}

TEST(InteractionSamples, SelectionModesKeepsTheSelectionThroughANewBehaviourEachBuild) {
  InteractionSampleShown s(QStringLiteral("selection_modes"));
  ASSERT_TRUE(s.chart);
  const QImage before = s.image();
  const int row = before.height() - 60;
  const std::vector<int> columns = thirds(before, row);
  ASSERT_EQ(columns.size(), 15u);
  s.tap(QPoint(columns[6], row));  // IDN, Age 0-14
  ASSERT_EQ(s.chart->selectedPoints(), (QList<chart::PointRef>{{0, 2}}));
  const QImage selected = s.image();
  s.view->state().setState();
  EXPECT_EQ(s.chart->selectedPoints(), (QList<chart::PointRef>{{0, 2}}));
  EXPECT_EQ(s.image(), selected);
  EXPECT_FALSE(s.described().enableMultiSelection);
  s.tap(QPoint(columns[6], row));
  EXPECT_EQ(s.image(), before) << "toggled off";
}

TEST(InteractionSamples, EventsHandlersLeaveTheDrawingAsItWas) {
  InteractionSampleShown s(QStringLiteral("events"));
  ASSERT_TRUE(s.chart);
  chart::CartesianChart bare = s.described();
  bare.onTooltipRender = {};
  bare.onDataLabelRender = {};
  bare.onLegendItemRender = {};
  bare.onMarkerRender = {};
  bare.onDataLabelTapped = {};
  bare.onAxisLabelTapped = {};
  bare.legend.onTap = {};
  bare.onChartTouchInteractionDown = {};
  bare.onChartTouchInteractionMove = {};
  bare.onChartTouchInteractionUp = {};
  bare.series[0].onPointTap = {};
  const QImage handled = s.chart->toImage();
  chart::ChartView plain;
  plain.resize(s.chart->size());
  plain.setChart(bare);
  EXPECT_EQ(handled, plain.toImage());

  // Taps on a column, a label, an axis label and the chart area change nothing but the tooltip.
  const int row = handled.height() - 60;
  const std::vector<int> columns = inkRuns(handled, row, true);
  ASSERT_EQ(columns.size(), 6u);
  s.tap(QPoint(columns[1], row));
  EXPECT_TRUE(s.chart->isTooltipShown());
  EXPECT_TRUE(s.chart->tooltipText().startsWith(QStringLiteral("Brazil : 0.818")))
      << s.chart->tooltipText().toStdString();
  for (const QPoint at : {QPoint(columns[2], inkTopOf(handled, columns[2]) - 14),
                          QPoint(columns[3], handled.height() - 15), QPoint(handled.width() / 2, 20)})
    s.tap(at);
  EXPECT_EQ(s.chart->toImage(), handled);

  // A screen taller than wide stacks the chart over the empty box, else sets them side by side.
  const auto* box = s.view->findChild<QWidget*>(QStringLiteral("eventsEmptyBox"));
  ASSERT_TRUE(box);
  const auto direction = [&] { return static_cast<QBoxLayout*>(s.chart->parentWidget()->layout())->direction(); };
  EXPECT_EQ(direction(), QBoxLayout::LeftToRight);
  s.view->resize(400, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(direction(), QBoxLayout::TopToBottom);
}

TEST_F(SampleLaunching, DataPointsTellsTheTappedNetworkOpensItsPageAndSorts) {
  InteractionSampleShown s(QStringLiteral("data_points"));
  ASSERT_TRUE(s.chart);
  const QImage before = s.image();
  const int row = before.height() - 60;
  const std::vector<int> columns = inkRuns(before, row, true);
  ASSERT_EQ(columns.size(), 5u);
  const auto heights = [&](const QImage& image) {
    std::vector<int> h;
    for (int x : columns) h.push_back(row - inkTopOf(image, x));
    return h;
  };

  s.tap(QPoint(columns[1], row));
  const QString chelk = QStringLiteral("42% of Chelk users are using it on daily basis.");
  EXPECT_EQ(s.message(), chelk);
  const reactive::Snackbar* bar = reactive::Snackbar::current(s.chart->parentWidget());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->width(),
            qCeil(QFontMetricsF(bar->findChild<QLabel*>("snackbarMessage")->font()).horizontalAdvance(chelk)) + 40);
  s.tap(QPoint(columns[0], row));
  EXPECT_EQ(s.message(), QStringLiteral("51% of Orvane users are using it on daily basis.")) << "replaced at once";
  EXPECT_TRUE(launcher->launched.isEmpty());

  // A double click on the fifth column opens Brenmo's page and shows no new message.
  QTest::mouseClick(s.chart, Qt::LeftButton, {}, QPoint(columns[4], row));
  QTest::mouseClick(s.chart, Qt::LeftButton, {}, QPoint(columns[4], row));
  s.clock->advance(400);
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.first().host(), QStringLiteral("brenmo.example"));
  EXPECT_EQ(s.message(), QStringLiteral("51% of Orvane users are using it on daily basis."));

  // Each sort choice reorders the drawn heights; a tap names the network drawn there.
  struct Case {
    int choice;
    std::vector<QString> drawn;  // names left to right
  };
  const Case cases[] = {
      {0, {"Brenmo", "Chelk", "Lumest", "Orvane", "Tavik"}},
      {1, {"Tavik", "Orvane", "Lumest", "Chelk", "Brenmo"}},
      {2, {"Chelk", "Orvane", "Tavik", "Lumest", "Brenmo"}},
      {3, {"Brenmo", "Lumest", "Tavik", "Orvane", "Chelk"}},
  };
  const QHash<QString, int> usage{{"Orvane", 51}, {"Chelk", 42}, {"Lumest", 63}, {"Tavik", 61}, {"Brenmo", 74}};
  const std::vector<int> unsorted = heights(before);
  const QStringList kNetworks{"Orvane", "Chelk", "Lumest", "Tavik", "Brenmo"};
  for (const Case& c : cases) {
    s.longPress(QPoint(columns[2], row));
    auto* dialog = s.view->findChild<QDialog*>(QStringLiteral("sortDialog"));
    ASSERT_TRUE(dialog) << c.choice;
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("sortDialogChoices"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 7) << "four choices between three dividers";
    QListWidgetItem* item = list->item(c.choice * 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s.view->findChild<QDialog*>(QStringLiteral("sortDialog"))) << "closed";
    const std::vector<int> drawn = heights(s.image());
    for (std::size_t i = 0; i < 5; ++i) {
      const qsizetype unsortedAt = kNetworks.indexOf(c.drawn[i]);
      EXPECT_NEAR(drawn[i], unsorted[std::size_t(unsortedAt)], 2) << c.choice << " " << i;
    }
    // The painter puts the shared names back in the default order on every paint.
    EXPECT_EQ(data_point_events_sample::xvalueList(), (QStringList{"Orvane", "Chelk", "Lumest", "Tavik", "Brenmo"}));
    for (std::size_t i = 0; i < 5; ++i) {
      s.tap(QPoint(columns[i], row));
      EXPECT_EQ(s.message(),
                QStringLiteral("%1% of %2 users are using it on daily basis.").arg(usage[c.drawn[i]]).arg(c.drawn[i]))
          << c.choice << " " << i;
    }
  }
  // Closing the dialog leaves the order as it is.
  const QImage sorted = s.image();
  s.longPress(QPoint(columns[2], row));
  auto* dialog = s.view->findChild<QDialog*>(QStringLiteral("sortDialog"));
  ASSERT_TRUE(dialog);
  QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("sortDialogClose")), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(s.view->findChild<QDialog*>(QStringLiteral("sortDialog")));
  EXPECT_EQ(s.image(), sorted);
}

TEST(InteractionSamples, EventColumnPainterColoursByPositionAndDrawsToTheFactor) {
  struct Case {
    int position;
    std::optional<QRgb> colour;  // none: the fill the chart prepared
  };
  const Case cases[] = {{0, 0xFFC02127}, {1, 0xFF1A9DEB}, {2, std::nullopt}, {3, 0xFFFEFA37}, {4, 0xFF3C5C9C}};
  for (const Case& c : cases) {
    const std::unique_ptr<chart::ColumnSegment> painter = data_point_events_sample::makeColumnPainter();
    painter->currentSegmentIndex = c.position;
    painter->color = QColor(0x2F6BA7);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      painter->onPaint(p);  // no rectangle yet: nothing drawn
    }
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::white).rgba()) << c.position;
    painter->segmentRect = QRectF(40, 20, 40, 60);
    painter->animationFactor = 0.5;
    {
      QPainter p(&image);
      painter->onPaint(p);
    }
    // The right edge at half of the rectangle's right coordinate: 40, so nothing is drawn.
    EXPECT_EQ(image.pixel(39, 50), QColor(Qt::white).rgba()) << c.position;
    painter->segmentRect = QRectF(10, 20, 60, 60);
    {
      QPainter p(&image);
      painter->onPaint(p);
    }
    EXPECT_EQ(image.pixel(34, 50), c.colour.value_or(QColor(0x2F6BA7).rgba())) << c.position;
    EXPECT_EQ(image.pixel(36, 50), QColor(Qt::white).rgba()) << c.position;
  }
}

TEST_F(SampleLaunching, NavigationOpensTheBuildingOfABarALabelOrAnAxisLabel) {
  InteractionSampleShown s(QStringLiteral("navigate_with_events"));
  ASSERT_TRUE(s.chart);
  const QImage image = s.image();
  // Bars run from the plot's left edge; scan a pixel column just inside it, bottom bar first.
  int left = -1;
  for (int x = 0; x < image.width() && left < 0; ++x)
    if (inkRuns(image, x, false).size() == 5u) left = x;
  ASSERT_GT(left, 0);
  std::vector<int> bars = inkRuns(image, left + 3, false);
  ASSERT_EQ(bars.size(), 5u);
  std::reverse(bars.begin(), bars.end());  // the first point at the bottom
  // The first pixel along a bar's middle row that is not the bar's own colour: its label's ink.
  const auto labelAt = [&](int y) {
    const QRgb bar = image.pixel(left + 3, y);
    int x = left + 3;
    while (x < image.width() && image.pixel(x, y) == bar) ++x;
    return x;
  };
  const QString site = QStringLiteral("buildings.example");

  s.tap(QPoint(left + 20, bars[2]));
  EXPECT_EQ(s.message(), QStringLiteral("Data point tapped/clicked. Navigating to the link."));
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.last().host(), site);
  EXPECT_TRUE(launcher->launched.last().path().startsWith(QStringLiteral("/buildings/221047/")));
  EXPECT_FALSE(s.chart->isTooltipShown()) << "the tooltip waits for a long press";

  s.tap(QPoint(labelAt(bars[3]) + 3, bars[3]));  // the label "632 m" near the bar's end
  EXPECT_EQ(s.message(), QStringLiteral("Data label tapped/clicked. Navigating to the link."));
  ASSERT_EQ(launcher->launched.size(), 2);
  EXPECT_TRUE(launcher->launched.last().path().startsWith(QStringLiteral("/buildings/323473/")));

  s.tap(QPoint(left - 20, bars[0]));  // the first axis label
  EXPECT_EQ(s.message(), QStringLiteral("Axis label tapped/clicked. Navigating to the link."));
  ASSERT_EQ(launcher->launched.size(), 3);
  EXPECT_TRUE(launcher->launched.last().path().startsWith(QStringLiteral("/buildings/388229/")));
  EXPECT_EQ(launcher->launched.last().scheme(), QStringLiteral("https"));

  s.longPress(QPoint(left + 20, bars[4]));
  ASSERT_TRUE(s.chart->isTooltipShown());
  EXPECT_TRUE(s.chart->tooltipHeader().isEmpty());
  EXPECT_TRUE(s.chart->tooltipText().endsWith(QStringLiteral(" : 828 m"))) << s.chart->tooltipText().toStdString();
}

TEST(InteractionSamples, SplineAreaMarkerFourIsItsOwnColourBorderedWhiteWhateverTheSettings) {
  InteractionSampleShown s(QStringLiteral("horizantal_gradient"));
  ASSERT_TRUE(s.chart);
  chart::CartesianChart c = s.described();
  ASSERT_FALSE(c.series.empty());
  c.series[0].marker.borderColor = Qt::black;
  const QImage image = chart::renderToImage(c, QSize(800, 600), 1, Qt::white);
  // The marker of the point at index 3: its fill with white on both sides along a row.
  int ringed = 0, black = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 4; x < image.width() - 4; ++x) {
      if (!nearColour(image.pixelColor(x, y), QColor(0xD58F97), 12)) continue;
      bool left = false, right = false;
      for (int d = 1; d <= 4; ++d) {
        left = left || image.pixelColor(x - d, y) == Qt::white;
        right = right || image.pixelColor(x + d, y) == Qt::white;
        black += image.pixelColor(x + d, y).value() < 30;
      }
      ringed += left && right;
    }
  EXPECT_GT(ringed, 3);
  EXPECT_EQ(black, 0);
}
