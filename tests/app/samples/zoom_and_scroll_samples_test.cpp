#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>
#include <ui/sliding_segmented_control.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/common/sample_timer.h"

namespace zoom_scroll_test {
namespace {

using chart::ChartView;
using Range = std::pair<double, double>;

// The zooming, scrolling, pagination and point-adding samples.
const char* const kZoomScrollKeys[] = {"pinch_zooming",      "selection_zooming", "zooming_with_custom_buttons",
                                       "infinite_scrolling", "pagination",        "chart_interactivity",
                                       "auto_scrolling"};

// A sample shown at a size, its chart on a clock the test drives.
struct ShownSample {
  std::unique_ptr<SampleView> view;
  ChartView* chart = nullptr;
  std::shared_ptr<chart::ManualClock> clock = std::make_shared<chart::ManualClock>();

  explicit ShownSample(const QString& key, QSize size = {800, 600}) {
    view = shownSample(key, 1, size);
    if (!view) return;
    chart = view->findChild<ChartView*>();
    if (chart) chart->setClock(clock);
  }
  const chart::CartesianChart& description() const { return std::get<chart::CartesianChart>(chart->chart()); }
  int points(int series = 0) const { return description().series[std::size_t(series)].data.size(); }
  double y(int i) const { return *description().series[0].data.y(i); }
  double x(int i) const { return std::get<double>(description().series[0].data.x(i)); }
  SampleTimer* timer() const { return view->state().findChild<SampleTimer*>(); }
  QPoint plotPoint(double fx, double fy) const {
    const QRectF p = chart->plotArea();
    return (p.topLeft() + QPointF(p.width() * fx, p.height() * fy)).toPoint();
  }
  void drag(QPoint from, QPoint to) const {
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(chart, from + (to - from) * i / 4);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
  }
  void longPressDrag(QPoint from, QPoint to) const {
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    clock->advance(600);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(chart, from + (to - from) * i / 4);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
  }
  void doubleClick(QPoint at) const {
    QTest::mouseClick(chart, Qt::LeftButton, {}, at);
    clock->advance(100);
    QTest::mouseClick(chart, Qt::LeftButton, {}, at);
    clock->advance(1000);
  }
  void wheel(QPoint at, int delta) const {
    QWheelEvent e(at, chart->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &e);
  }
  void pinch(QPointF at, double value) const {
    QNativeGestureEvent e(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                          chart->mapToGlobal(at), value, {});
    QApplication::sendEvent(chart, &e);
  }
};

int inkOf(const QImage& image) {
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

}  // namespace

TEST(ZoomScrollSamples, EachKeyBuildsDrawsAndDisposes) {
  std::set<QString> keys;
  for (const char* key : kZoomScrollKeys) {
    keys.insert(QLatin1String(key));
    ShownSample s{QLatin1String(key)};
    ASSERT_TRUE(s.view) << key;
    EXPECT_EQ(s.view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << key;
    ASSERT_TRUE(s.chart) << key;
    EXPECT_GT(inkOf(s.chart->toImage()), 2000) << key;
    s.view->state().dispose();
    for (SampleTimer* t : s.view->state().findChildren<SampleTimer*>()) EXPECT_FALSE(t->isPending()) << key;
  }
  EXPECT_EQ(keys.size(), std::size(kZoomScrollKeys));
}

TEST(ZoomScrollSamples, DisposeEmptiesTheListsTheStatesKeep) {
  for (const char* key :
       {"selection_zooming", "zooming_with_custom_buttons", "pagination", "chart_interactivity", "auto_scrolling"}) {
    ShownSample s{QLatin1String(key)};
    ASSERT_TRUE(s.chart) << key;
    s.view->state().dispose();
    for (const chart::CartesianSeries& series : s.description().series) EXPECT_EQ(series.data.size(), 0) << key;
  }
  // The pinch sample has no clean-up of its own: its records stay.
  ShownSample pinch(QStringLiteral("pinch_zooming"));
  pinch.view->state().dispose();
  EXPECT_EQ(pinch.points(), 326);
}

TEST(ZoomScrollSamples, PinchDataDatesCarryPastTheMonthsEnd) {
  ShownSample s(QStringLiteral("pinch_zooming"));
  ASSERT_TRUE(s.chart);
  ASSERT_EQ(s.points(), 326);
  const auto dateOf = [&](int i) { return std::get<QDateTime>(s.description().series[0].data.x(i)).date(); };
  struct Row {
    int record;
    QDate date;
    double y;
  };
  const Row rows[] = {{0, {1950, 3, 31}, 80.7},  {1, {1950, 5, 1}, 80.2},   {2, {1950, 6, 2}, 79.3},
                      {3, {1950, 7, 3}, 78.6},   {31, {1952, 12, 1}, 81.1}, {32, {1953, 1, 1}, 80.3},
                      {34, {1953, 3, 6}, -1},    {219, {1969, 2, 4}, 74.1}, {320, {1977, 10, 16}, 83.1},
                      {325, {1978, 3, 21}, 82.0}};
  for (const Row& r : rows) {
    EXPECT_EQ(dateOf(r.record), r.date) << r.record;
    if (r.y > 0) {
      EXPECT_DOUBLE_EQ(s.y(r.record), r.y) << r.record;
    }
  }
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 326; ++i) {
    low = std::min(low, s.y(i)), high = std::max(high, s.y(i));
    EXPECT_DOUBLE_EQ(std::round(s.y(i) * 10) / 10, s.y(i)) << i;
  }
  EXPECT_DOUBLE_EQ(low, 74.1);
  EXPECT_DOUBLE_EQ(high, 83.1);
}

TEST(ZoomScrollSamples, PinchZoomingChangesXOnlyAndItsWheelDoesNothing) {
  ShownSample s(QStringLiteral("pinch_zooming"));
  ASSERT_TRUE(s.chart);
  const Range x = s.chart->visibleRange(true), y = s.chart->visibleRange(false);
  s.wheel(s.plotPoint(0.5, 0.5), 480);
  EXPECT_EQ(s.chart->visibleRange(true), x);
  // Pinch about the middle until it stops.
  for (int i = 0; i < 20; ++i) s.pinch(s.plotPoint(0.5, 0.5), 1);
  EXPECT_NEAR(s.chart->zoomFactor(true), 0.01, 1e-9);
  EXPECT_DOUBLE_EQ(s.chart->zoomFactor(false), 1);
  // The y axis spans the points in view: narrower than the whole data's.
  const Range zoomedY = s.chart->visibleRange(false);
  EXPECT_LT(zoomedY.second - zoomedY.first, y.second - y.first);
  EXPECT_GE(zoomedY.first, 70);
  // A drag pans x only; y follows the points it brings into view.
  const Range zoomedX = s.chart->visibleRange(true);
  s.drag(s.plotPoint(0.3, 0.3), s.plotPoint(0.9, 0.9));
  EXPECT_LT(s.chart->visibleRange(true).first, zoomedX.first);
  EXPECT_DOUBLE_EQ(s.chart->zoomFactor(false), 1);
}

TEST(ZoomScrollSamples, SelectionZoomingTakesOnlyTheRectangleThenPans) {
  ShownSample s(QStringLiteral("selection_zooming"));
  ASSERT_TRUE(s.chart);
  EXPECT_EQ(s.points(0), 156);
  EXPECT_EQ(s.points(1), 144);
  const Range x = s.chart->visibleRange(true), y = s.chart->visibleRange(false);
  EXPECT_EQ(x, Range(100, 220));
  EXPECT_EQ(y, Range(50, 80));
  // Wheel, double-click and pinch do nothing.
  s.wheel(s.plotPoint(0.5, 0.5), 480);
  s.doubleClick(s.plotPoint(0.5, 0.5));
  s.pinch(s.plotPoint(0.5, 0.5), 1);
  EXPECT_EQ(s.chart->visibleRange(true), x);
  EXPECT_EQ(s.chart->visibleRange(false), y);
  // A long press without a sideways drag changes nothing.
  s.longPressDrag(s.plotPoint(0.5, 0.2), s.plotPoint(0.5, 0.8));
  EXPECT_EQ(s.chart->visibleRange(true), x);
  // Long press and drag: both axes zoom to the rectangle.
  s.longPressDrag(s.plotPoint(0.25, 0.25), s.plotPoint(0.75, 0.75));
  const Range zx = s.chart->visibleRange(true), zy = s.chart->visibleRange(false);
  EXPECT_NEAR(zx.first, 130, 2);
  EXPECT_NEAR(zx.second, 190, 2);
  EXPECT_NEAR(zy.first, 57.5, 1);
  EXPECT_NEAR(zy.second, 72.5, 1);
  // Kept for a look: the chart zoomed in.
  QDir().mkpath(QStringLiteral(VELTRANE_GRAB_DIR));
  s.view->grab().save(QStringLiteral(VELTRANE_GRAB_DIR "/selection_zooming_zoomed.png"));
  // Then a drag pans.
  s.drag(s.plotPoint(0.5, 0.5), s.plotPoint(0.3, 0.7));
  EXPECT_GT(s.chart->visibleRange(true).first, zx.first);
  EXPECT_GT(s.chart->visibleRange(false).first, zy.first);
  // Rectangles again and again stop at a hundredth.
  for (int i = 0; i < 12; ++i) s.longPressDrag(s.plotPoint(0.3, 0.3), s.plotPoint(0.6, 0.6));
  EXPECT_NEAR(s.chart->zoomFactor(true), 0.01, 1e-9);
  EXPECT_NEAR(s.chart->zoomFactor(false), 0.01, 1e-9);
}

TEST(ZoomScrollSamples, CustomButtonsZoomByDoubleTapInDataOrder) {
  ShownSample s(QStringLiteral("zooming_with_custom_buttons"));
  ASSERT_TRUE(s.chart);
  ASSERT_EQ(s.points(), 45);
  // Drawn in data order: after x 41.5 the line turns back to 41.2.
  EXPECT_DOUBLE_EQ(s.x(27), 41.5);
  EXPECT_DOUBLE_EQ(s.x(28), 41.2);
  EXPECT_EQ(s.description().series[0].sortingOrder, chart::SortingOrder::None);
  s.doubleClick(s.plotPoint(0.5, 0.5));
  EXPECT_NEAR(s.chart->zoomFactor(true), 0.5, 1e-9);
  EXPECT_NEAR(s.chart->zoomFactor(false), 0.5, 1e-9);
  for (int i = 0; i < 10; ++i) s.doubleClick(s.plotPoint(0.5, 0.5));
  EXPECT_NEAR(s.chart->zoomFactor(true), 0.01, 1e-9);
}

TEST(ZoomScrollSamples, InfiniteScrollingAddsFourPointsAtTheEndAndKeepsTheWindow) {
  ShownSample s(QStringLiteral("infinite_scrolling"));
  ASSERT_TRUE(s.chart);
  EXPECT_EQ(s.points(), 9);
  EXPECT_EQ(s.chart->visibleRange(true), Range(0, 8));
  // Towards the start: nothing loads, nothing shows.
  s.drag(s.plotPoint(0.2, 0.5), s.plotPoint(0.8, 0.5));
  EXPECT_FALSE(s.timer()->isPending());
  EXPECT_EQ(s.chart->findChild<QWidget*>(QStringLiteral("loadMoreIndicator")), nullptr);
  // Towards the end: the indicator over the plot, then four points a second later; swiping
  // again meanwhile adds no second batch.
  QElapsedTimer sinceSwipe;
  sinceSwipe.start();
  s.drag(s.plotPoint(0.8, 0.5), s.plotPoint(0.2, 0.5));
  s.drag(s.plotPoint(0.8, 0.5), s.plotPoint(0.2, 0.5));
  QWidget* indicator = s.chart->findChild<QWidget*>(QStringLiteral("loadMoreIndicator"));
  ASSERT_TRUE(indicator);
  EXPECT_TRUE(indicator->isVisible());
  ASSERT_TRUE(s.timer()->isPending());
  // A second from the swipe, less what a busy machine took since; a coarse timer moves its end
  // by up to 5 %, and its remaining time rounds down.
  EXPECT_GE(s.timer()->remainingMs(), 900 - sinceSwipe.elapsed());
  EXPECT_LE(s.timer()->remainingMs(), 1050);
  s.timer()->fire();
  ASSERT_EQ(s.points(), 13);
  EXPECT_FALSE(s.timer()->isPending());
  for (int i = 9; i < 13; ++i) {
    EXPECT_DOUBLE_EQ(s.x(i), s.x(i - 1) + 1);
    EXPECT_TRUE((s.y(i) >= 50 && s.y(i) <= 599) || s.y(i) == 95) << s.y(i);
  }
  EXPECT_EQ(s.chart->findChildren<QWidget*>(QStringLiteral("loadMoreIndicator")).size(), 0);
  // The window stays; the user pans on into the new points, then loads more at the new end.
  EXPECT_EQ(s.chart->visibleRange(true), Range(0, 8));
  s.drag(s.plotPoint(0.9, 0.5), s.plotPoint(0.1, 0.5));
  EXPECT_EQ(s.chart->visibleRange(true), Range(4, 12));
  s.drag(s.plotPoint(0.8, 0.5), s.plotPoint(0.2, 0.5));
  s.timer()->fire();
  EXPECT_EQ(s.points(), 17);
  EXPECT_EQ(s.chart->visibleRange(true), Range(4, 12));
}

TEST(ZoomScrollSamples, InfiniteScrollingLabelsAreWholeNumbers) {
  ShownSample s(QStringLiteral("infinite_scrolling"));
  ASSERT_TRUE(s.chart);
  chart::AxisLabelArgs label{QStringLiteral("4.0"), 4, chart::AxisKind::Numeric, QStringLiteral("XAxis"), {}};
  s.description().primaryXAxis.onLabelRender(label);
  EXPECT_EQ(label.text, "4");
}

namespace {

// Whether a label shows exactly this text.
bool showsLabel(const QWidget& root, const QString& text) {
  for (const QLabel* l : root.findChildren<QLabel*>())
    if (l->isVisible() && l->text() == text) return true;
  return false;
}

// The readings the chart shows: the values of the categories in its shown range.
std::vector<int> shownReadings(const ShownSample& s) {
  std::vector<int> values;
  const Range r = s.chart->visibleRange(true);
  for (int i = int(std::ceil(r.first)); i <= int(r.second); ++i) values.push_back(int(s.y(i)));
  return values;
}

}  // namespace

TEST(ZoomScrollSamples, PaginationShowsOneDayAndSwipesThroughThem) {
  ShownSample s(QStringLiteral("pagination"), {800, 700});
  ASSERT_TRUE(s.chart);
  auto* control = s.view->findChild<ui::SlidingSegmentedControl*>();
  ASSERT_TRUE(control);
  EXPECT_TRUE(control->isVisible());
  EXPECT_EQ(control->groupValue(), 0);
  for (const char* text : {"25", "°C | °F", "USA, Texas", "Friday, 01:00 am"})
    EXPECT_TRUE(showsLabel(*s.view, text)) << text;
  EXPECT_EQ(s.chart->visibleRange(true), Range(0, 5));
  EXPECT_EQ(shownReadings(s), (std::vector<int>{20, 20, 20, 21, 21, 24}));
  // The x labels read the times of day.
  chart::AxisLabelArgs label{QStringLiteral("3"), 3, chart::AxisKind::Category, QStringLiteral("primaryXAxis"), {}};
  s.description().primaryXAxis.onLabelRender(label);
  EXPECT_EQ(label.text, "10 am");
  chart::AxisLabelArgs other{QStringLiteral("3"), 3, chart::AxisKind::Category, QStringLiteral("another"), {}};
  s.description().primaryXAxis.onLabelRender(other);
  EXPECT_EQ(other.text, "3");

  // Swipes: (day before, towards the end?, day after).
  struct Swipe {
    int from;
    bool towardsEnd;
    int to;
  };
  const Swipe swipes[] = {{0, false, 0}, {0, true, 1},  {1, true, 2},  {2, true, 3},  {3, true, 4},
                          {4, true, 4},  {4, false, 3}, {3, false, 2}, {2, false, 1}, {1, false, 0}};
  for (const Swipe& w : swipes) {
    ASSERT_EQ(control->groupValue(), w.from);
    const QPoint a = s.plotPoint(0.8, 0.5), b = s.plotPoint(0.2, 0.5);
    if (w.towardsEnd) s.drag(a, b);
    else s.drag(b, a);
    EXPECT_EQ(control->groupValue(), w.to) << w.from << (w.towardsEnd ? " to the end" : " to the start");
    EXPECT_EQ(s.chart->visibleRange(true), Range(w.to * 6, w.to * 6 + 5));
  }
  // Pressing "Mon".
  auto* monday = s.view->findChild<QAbstractButton*>(QStringLiteral("paginationSegment3"));
  ASSERT_TRUE(monday);
  QTest::mouseClick(monday, Qt::LeftButton);
  EXPECT_EQ(control->groupValue(), 3);
  EXPECT_EQ(shownReadings(s), (std::vector<int>{20, 19, 19, 18, 19, 19}));
  EXPECT_TRUE(showsLabel(*s.view, "19"));
  EXPECT_TRUE(showsLabel(*s.view, "Monday, 01:00 am"));
  EXPECT_FALSE(showsLabel(*s.view, "25"));
  // The cloudy picture in the header.
  auto* picture = s.view->findChild<QLabel*>(QStringLiteral("headerPicture"));
  ASSERT_TRUE(picture);
  const QImage cloudy =
      QPixmap(":/images/cloudy.png").scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
  EXPECT_EQ(picture->pixmap().toImage(), cloudy);
}

TEST(ZoomScrollSamples, PaginationLayoutFollowsTheScreen) {
  struct Case {
    QSize screen;
    bool control;
    double width;  // of the chart and control
  };
  const Case cases[] = {{{800, 700}, true, 560}, {{480, 700}, true, 480}, {{800, 580}, false, 560}};
  for (const Case& c : cases) {
    ShownSample s(QStringLiteral("pagination"), c.screen);
    ASSERT_TRUE(s.chart);
    auto* control = s.view->findChild<ui::SlidingSegmentedControl*>();
    EXPECT_EQ(control->isVisible(), c.control) << c.screen.width() << "x" << c.screen.height();
    EXPECT_NEAR(s.chart->width(), c.width, 1) << c.screen.width() << "x" << c.screen.height();
    auto* segment = s.view->findChild<QAbstractButton*>(QStringLiteral("paginationSegment0"));
    EXPECT_NEAR(segment->width(), c.width / 5, 1.5);
    // Swiping changes the day without the control too.
    s.drag(s.plotPoint(0.8, 0.5), s.plotPoint(0.2, 0.5));
    EXPECT_EQ(s.chart->visibleRange(true), Range(6, 11));
  }
}

namespace {

QColor buttonFill(QAbstractButton* b) {
  const QImage image = b->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 4);
}

}  // namespace

TEST(ZoomScrollSamples, ChartInteractivityAddsAPointWhereATouchEnds) {
  ShownSample s(QStringLiteral("chart_interactivity"));
  ASSERT_TRUE(s.chart);
  auto* reset = s.view->findChild<QAbstractButton*>(QStringLiteral("resetButton"));
  ASSERT_TRUE(reset);
  EXPECT_FALSE(reset->isEnabled());
  EXPECT_EQ(buttonFill(reset), QColor(0x757575));
  // The button floats below the chart, clear of its last x label.
  const QRect button(reset->mapTo(s.view.get(), QPoint()), reset->size());
  const QRect drawn(s.chart->mapTo(s.view.get(), QPoint()), s.chart->size());
  EXPECT_FALSE(button.intersects(drawn));
  // The room below the chart is 40, and the button fits within it.
  const QWidget* page = s.chart->parentWidget();
  const int below = page->mapTo(s.view.get(), QPoint(0, page->height())).y() - (drawn.bottom() + 1);
  EXPECT_EQ(below, 40);
  EXPECT_GT(button.top(), drawn.bottom());
  EXPECT_LE(button.bottom(), drawn.bottom() + 40);
  ASSERT_EQ(s.points(), 5);
  // A tap left of x = 5 appends at the end of the list.
  const QRectF plot = s.chart->plotArea();
  const Range x = s.chart->visibleRange(true), y = s.chart->visibleRange(false);
  const double at = 3, value = 7;
  const QPointF where(plot.left() + (at - x.first) / (x.second - x.first) * plot.width(),
                      plot.bottom() - (value - y.first) / (y.second - y.first) * plot.height());
  QTest::mouseClick(s.chart, Qt::LeftButton, {}, where.toPoint());
  ASSERT_EQ(s.points(), 6);
  EXPECT_NEAR(s.x(5), at, 0.05);
  EXPECT_NEAR(s.y(5), value, 0.1);
  EXPECT_TRUE(reset->isEnabled());
  EXPECT_EQ(buttonFill(reset), QColor(0x0074E3));
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_EQ(s.points(), 5);
  EXPECT_FALSE(reset->isEnabled());
}

// The reset circle stands in the 40 below the chart with white above and below it: it touches
// neither the chart nor the window's bottom edge, at a large window and a small one.
TEST(ZoomScrollSamples, ChartInteractivityResetCircleKeepsAMarginInItsRoom) {
  for (const QSize size : {QSize(800, 600), QSize(420, 320)}) {
    SCOPED_TRACE(size.width());
    ShownSample s(QStringLiteral("chart_interactivity"), size);
    ASSERT_TRUE(s.chart);
    auto* reset = s.view->findChild<QAbstractButton*>(QStringLiteral("resetButton"));
    ASSERT_TRUE(reset);
    const QImage shot = s.view->grab().toImage();
    const int chartBottom = s.chart->mapTo(s.view.get(), QPoint(0, s.chart->height() - 1)).y();
    const int left = reset->mapTo(s.view.get(), QPoint()).x();
    // The circle's ink: anything not white on the page below the chart, across the button's width.
    int top = -1, bottom = -1;
    for (int y = chartBottom + 1; y < shot.height(); ++y)
      for (int x = left; x < left + reset->width(); ++x)
        if (shot.pixelColor(x, y) != QColor(Qt::white)) {
          if (top < 0) top = y;
          bottom = y;
        }
    ASSERT_GE(top, 0) << "the circle is drawn";
    EXPECT_GE(top - chartBottom - 1, 4) << "white between the chart and the circle";
    EXPECT_GE(shot.height() - 1 - bottom, 4) << "white between the circle and the window's edge";
    EXPECT_GE(bottom - top + 1, 24) << "still a button to aim at";
  }
}

TEST(ZoomScrollSamples, ChartInteractivityAddsNothingWithoutTheChartsController) {
  ShownSample s(QStringLiteral("chart_interactivity"));
  ASSERT_TRUE(s.chart);
  // The chart the controller belongs to goes; the description's touch-up handler still runs.
  const chart::CartesianChart kept = s.description();
  delete s.chart->parentWidget();
  kept.onChartTouchInteractionUp(QPointF(200, 200));
  QCoreApplication::processEvents();
  auto* chart = s.view->findChild<ChartView*>();
  ASSERT_TRUE(chart);
  EXPECT_EQ(std::get<chart::CartesianChart>(chart->chart()).series[0].data.size(), 5);
  auto* reset = s.view->findChild<QAbstractButton*>(QStringLiteral("resetButton"));
  ASSERT_TRUE(reset);
  EXPECT_TRUE(reset->isEnabled());
}

TEST(ZoomScrollSamples, AutoScrollingAddsASecondATickAndHoldsValuesDuringADrag) {
  ShownSample s(QStringLiteral("auto_scrolling"));
  ASSERT_TRUE(s.chart);
  SampleTimer* timer = s.timer();
  ASSERT_TRUE(timer && timer->isPending());
  const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
  const QList<QColor> palette = {QColor(0x4B87B9), QColor(0xC06C84), QColor(0xF67280), QColor(0xF8B195),
                                 QColor(0x74B49B), QColor(0x00A8B5), QColor(0x494CA2), QColor(0xFFCD60),
                                 QColor(0xFFF0DB), QColor(0xEEEEEE)};
  const auto checkSequence = [&] {
    const chart::PointData& d = s.description().series[0].data;
    for (int p = 0; p < d.size(); ++p) {
      EXPECT_EQ(std::get<QDateTime>(d.x(p)), start.addSecs(p)) << p;
      EXPECT_EQ(*d.color(p), palette[p % 10]) << p;
      if (p >= 2) {
        EXPECT_TRUE(*d.y(p) >= 30 && *d.y(p) <= 59) << p;
      }
    }
  };
  for (int i = 0; i < 12; ++i) timer->fire();
  EXPECT_EQ(s.points(), 14);
  checkSequence();
  // The latest 10 seconds show.
  Range shown = s.chart->visibleRange(true);
  EXPECT_NEAR(shown.second - shown.first, 10000, 1);
  EXPECT_GE(shown.second, double(start.addSecs(13).toMSecsSinceEpoch()));
  // A drag lasting three ticks: the chart keeps its records and looks back.
  const QPoint from = s.plotPoint(0.3, 0.5), to = s.plotPoint(0.9, 0.5);
  QTest::mousePress(s.chart, Qt::LeftButton, {}, from);
  QTest::mouseMove(s.chart, (from + to) / 2);
  QTest::mouseMove(s.chart, to);
  for (int i = 0; i < 3; ++i) timer->fire();
  EXPECT_EQ(s.points(), 14);
  EXPECT_LT(s.chart->visibleRange(true).second, shown.second - 1000);
  QTest::mouseRelease(s.chart, Qt::LeftButton, {}, to);
  // The first tick after: the three held and one more, four consecutive seconds; the view at the end again.
  timer->fire();
  EXPECT_EQ(s.points(), 18);
  checkSequence();
  shown = s.chart->visibleRange(true);
  EXPECT_GE(shown.second, double(start.addSecs(17).toMSecsSinceEpoch()));
}

}  // namespace zoom_scroll_test
