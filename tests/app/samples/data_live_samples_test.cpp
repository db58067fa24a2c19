/*
 * Drives the data-source, live-update and add/remove chart samples and checks both the lists
 * behind them and what gets drawn. Several tests first run a sample's own functions on local lists
 * with known counts, then show the sample and drive it by firing its timer or clicking its tool
 * buttons. The outcome is read back from the description held by the chart view. Where a sample
 * reports changes through its controller, the picture must also equal that of a chart built anew
 * from the same description, so a wrong index reported to the view shows up as a difference in
 * pixels.
 */
#include <set>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/data_source/json.h"
#include "samples/chart/cartesian_charts/real_time_charts/add_remove_data/add_remove_points.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_line_chart.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_spline_chart.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/vertical_live_chart.h"
#include "samples/chart/common/sample_timer.h"
#include "task_outcome.h"

namespace data_live_samples_test {
namespace {

// Pairs the key a sample is looked up by with the name its sampleClassName() must give.
struct Row {
  const char* key;
  const char* className;
};

// The data-source, export, live-update and add/remove samples.
const Row kRows[] = {
    {"local_json_data", "JsonData"},
    {"local_list_data", "LocalData"},
    {"exporting_chart", "Export"},
    {"real_time_line_chart", "LiveLineChart"},
    {"real_time_spline_chart", "LiveUpdate"},
    {"vertical_live_chart", "VerticalLineLiveUpdate"},
    {"add_remove_points", "AddDataPoints"},
    {"add_remove_series", "AddSeries"},
    {"update_data_source", "UpdateDataSource"},
};

// Null when the view holds no chart, so tests assert on it before going on; the chart stays owned
// by the view.
chart::ChartView* chartOf(const SampleView& view) { return view.findChild<chart::ChartView*>(); }
// Needs a view with a chart in it, and std::get throws if that chart is not a cartesian one. The
// description comes back by value, so a test can keep one and compare it with a later one.
chart::CartesianChart shownChart(const SampleView& view) {
  return std::get<chart::CartesianChart>(chartOf(view)->chart());
}
// The timer hangs below the sample's state object, not below the view's widgets, hence the search
// from state().
SampleTimer* timerOf(SampleView& view) { return view.state().findChild<SampleTimer*>(); }

// Counts the pixels that are not fully transparent in the middle three fifths of the image: for a
// width of 500 these are columns 100 to 399. Leaving out the outer fifths keeps titles and labels
// at the edges from passing for a drawn series.
int ink(const QImage& image) {
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

// The view's chart as a chart built afresh from its description draws it: what a view told of a
// change through its controller must look like that. The copy hands no controller to the sample.
QImage drawnAfresh(const chart::ChartView& shown) {
  // A copy, because the next line changes the series and the shown chart must keep its callbacks.
  chart::CartesianChart copy = std::get<chart::CartesianChart>(shown.chart());
  // Otherwise the sample could be handed the controller of the fresh view, which is destroyed when
  // this function returns.
  for (chart::CartesianSeries& s : copy.series) s.onRendererCreated = nullptr;
  chart::ChartView fresh;
  // Size and palette must match the shown chart's, or the two images would differ for reasons that
  // have nothing to do with the data.
  fresh.resize(shown.size());
  fresh.setPalette(shown.palette());
  fresh.setChart(copy);
  return fresh.toImage();
}

// The x and y values a series reads now.
std::vector<std::pair<double, double>> pointsOf(const chart::CartesianSeries& s) {
  std::vector<std::pair<double, double>> points;
  // A missing y becomes NaN, which is unequal even to itself, so two lists with a gap in them do
  // not compare equal. An x that is not a double, such as a date, makes std::get throw.
  for (int i = 0; i < s.data.size(); ++i) points.emplace_back(std::get<double>(s.data.x(i)), s.data.y(i).value_or(NAN));
  return points;
}

}  // namespace

TEST(DataLiveSamples, EachKeyShowsItsChartAndStopsOnDispose) {
  std::set<QString> keys;
  for (const Row& row : kRows) {
    keys.insert(QLatin1String(row.key));
    std::unique_ptr<SampleView> view = shownSample(QLatin1String(row.key), 1);
    ASSERT_TRUE(view) << row.key;
    EXPECT_EQ(view->sampleClassName(), QLatin1String(row.className)) << row.key;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << row.key;
    chart::ChartView* c = chartOf(*view);
    ASSERT_TRUE(c) << row.key;
    // The JSON sample's lines come a turn of the event loop later.
    EXPECT_TRUE(waitUntil([&] { return ink(c->toImage()) > 2000; })) << row.key;
    // Disposes the state by hand while the view is still alive, so that its timers can still be
    // inspected. For a sample without timers the loop below has nothing to check.
    view->state().dispose();
    for (SampleTimer* t : view->state().findChildren<SampleTimer*>()) EXPECT_FALSE(t->isPending()) << row.key;
  }
  // The set drops repeats, so a key entered twice in kRows would leave it smaller than the table.
  EXPECT_EQ(keys.size(), std::size(kRows));
}

// The reader appends to the caller's list as it goes and throws at the first fault, so the records
// before the fault are kept. In the "missing key" case the first object is read whole, the second
// lacks y2, and one record remains next to the failure.
TEST(DataLiveSamples, JsonRecordsAreReadInOrderUntilTheFirstFault) {
  using json_data_sample::SampleData;
  struct Case {
    const char* name;
    QByteArray text;
    bool fails;
    std::vector<std::tuple<QDateTime, double, double>> records;
  };
  // A date without a time is expected to read as midnight, which is why both of these use QTime(0,
  // 0).
  const QDateTime y2001(QDate(2001, 1, 1), QTime(0, 0)), y2002(QDate(2002, 1, 1), QTime(0, 0));
  const Case cases[] = {
      {"empty array", "[]", false, {}},
      {"integers and reals",
       R"([{"x":"2002-01-01","y1":80,"y2":91.5},{"x":"2001-01-01","y1":70.25,"y2":110}])",
       false,
       {{y2002, 80, 91.5}, {y2001, 70.25, 110}}},
      {"date and time",
       R"([{"x":"2001-06-30T12:30:00","y1":1,"y2":2}])",
       false,
       {{QDateTime(QDate(2001, 6, 30), QTime(12, 30)), 1, 2}}},
      {"missing key", R"([{"x":"2001-01-01","y1":80,"y2":90},{"x":"2002-01-01","y1":81}])", true, {{y2001, 80, 90}}},
      {"number as text", R"([{"x":"2001-01-01","y1":"80","y2":90}])", true, {}},
      {"bad date",
       R"([{"x":"2001-01-01","y1":80,"y2":90},{"x":"first of May","y1":1,"y2":2}])",
       true,
       {{y2001, 80, 90}}},
      {"not an array", R"({"x":"2001-01-01","y1":80,"y2":90})", true, {}},
      {"an element that is no object", R"([{"x":"2001-01-01","y1":80,"y2":90}, 7])", true, {{y2001, 80, 90}}},
      {"not JSON", "[{\"x\":", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the try block so that what was appended before an exception can still be
    // compared.
    std::vector<SampleData> read;
    bool failed = false;
    try {
      json_data_sample::appendSalesData(c.text, read);
    } catch (const std::exception&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(read.size(), c.records.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].x, std::get<0>(c.records[i]));
      EXPECT_EQ(read[i].y1, std::get<1>(c.records[i]));
      EXPECT_EQ(read[i].y2, std::get<2>(c.records[i]));
    }
  }
}

// The asset's records arrive a turn later, in the asset's order, with a chart started afresh; a
// screen that went before its load ended is left alone.
TEST(DataLiveSamples, JsonSampleShowsTheAssetOnceReadAndForgetsAGoneScreen) {
  std::unique_ptr<SampleView> gone = shownSample(QStringLiteral("local_json_data"), 1);
  ASSERT_TRUE(gone);
  gone.reset();  // before the asset has been read

  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("local_json_data"), 1);
  ASSERT_TRUE(view);
  ASSERT_TRUE(waitUntil([&] { return shownChart(*view).series.front().data.size() > 0; }));
  const chart::CartesianChart c = shownChart(*view);
  chart::ChartView* shown = chartOf(*view);
  // The trackball can tell prices only once the records are in, hence the wait above. One text is
  // expected for each of the two series.
  shown->showTrackballAt(QPointF(shown->width() / 2.0, shown->height() / 2.0));
  EXPECT_EQ(shown->trackballTexts().size(), 2) << "a tap shows both products' prices";
  // The description copied above keeps the key of the earlier build, which gives the rebuilt
  // chart's key something to differ from.
  view->rebuild();
  EXPECT_NE(shownChart(*view).key, c.key) << "a new key at every build";
  ASSERT_EQ(c.series.size(), 2u);
  EXPECT_EQ(c.series[0].name, QStringLiteral("Product A"));
  EXPECT_EQ(c.series[1].name, QStringLiteral("Product B"));
  const int n = c.series[0].data.size();
  EXPECT_GE(n, 10);
  int previousYear = 0;
  for (int i = 0; i < n; ++i) {
    const int year = std::get<QDateTime>(c.series[0].data.x(i)).date().year();
    // The first year has no predecessor and is compared with itself; from then on each must be one
    // more than the last, as 2002 after 2001.
    EXPECT_EQ(year, previousYear ? previousYear + 1 : year) << "one object a year, in order";
    previousYear = year;
    for (const chart::CartesianSeries& s : c.series) {
      EXPECT_GE(*s.data.y(i), 70);
      EXPECT_LE(*s.data.y(i), 110);
    }
  }
}

TEST(DataLiveSamples, LineSampleSlidesItsWindowAndTellsTheController) {
  using namespace live_line_chart_sample;
  std::vector<ChartData> data;
  const int ys[] = {42, 47, 33, 49, 54, 41, 58, 51, 98, 41, 53, 72, 86, 52, 94, 92, 86, 72, 94};
  // Gives x values 0 to 18, so the count of 19 is also the x the next point will take.
  for (int x = 0; x < 19; ++x) data.push_back({x, ys[x]});
  int count = 19;
  // One tick appends x 19 and drops x 0. The size stays 19, so the new point is reported at index
  // 18, its place after the removal, and the dropped one at index 0.
  const Change first = updateDataSource(data, count);
  EXPECT_EQ(first.added, std::vector<int>{18});
  EXPECT_EQ(first.removed, std::vector<int>{0});
  EXPECT_EQ(data.front().x, 1);
  EXPECT_EQ(data.back().x, 19);
  // With the first update this makes 40 ticks, so the window has moved from 0..18 to 40..58.
  for (int tick = 2; tick <= 40; ++tick) updateDataSource(data, count);
  ASSERT_EQ(data.size(), 19u);
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i].x, 40 + int(i));
  for (size_t i = 0; i < data.size(); ++i) EXPECT_TRUE(data[i].y >= 10 && data[i].y <= 99) << data[i].y;

  // On screen, a tick redraws through the controller alone: the window moved, as a fresh chart
  // of the same list draws it.
  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("real_time_line_chart"), 1);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartOf(*view);
  const QImage before = c->toImage();
  // The start is read from the sample and not taken to be 0, so the check holds however often the
  // timer has already ticked.
  const double front = pointsOf(shownChart(*view).series.front()).front().first;
  timerOf(*view)->fire();
  const auto points = pointsOf(shownChart(*view).series.front());
  ASSERT_EQ(points.size(), 19u);
  EXPECT_EQ(points.front().first, front + 1);
  EXPECT_EQ(points.back().first, front + 19);
  const QImage after = c->toImage();
  // Rules out a view that ignored the tick; the next check then rules out one that drew it
  // wrongly.
  EXPECT_NE(after, before);
  EXPECT_EQ(after, drawnAfresh(*c));
}

TEST(DataLiveSamples, SplineWavesStayMirroredAndRebuildOncePerFrame) {
  using namespace live_update_sample;
  Waves waves;
  updateLiveData(waves);
  EXPECT_EQ(waves.firstAngle, 180);
  EXPECT_EQ(waves.secondAngle, 360);
  // A tick moves the window on by one point and keeps its length, so after 500 of them the 180
  // points start at x 500.
  for (int tick = 0; tick < 500; ++tick) updateData(waves);
  ASSERT_EQ(waves.first.size(), 180u);
  ASSERT_EQ(waves.second.size(), 180u);
  EXPECT_EQ(waves.first.front().x.toNumber(), 500);
  for (size_t i = 0; i < 180; ++i) {
    EXPECT_EQ(waves.first[i].x.toNumber(), waves.second[i].x.toNumber());
    // The two angles start 180 apart, half a turn, where a sine changes its sign. The tolerance
    // allows for rounding.
    EXPECT_NEAR(waves.first[i].y->toDouble(), -waves.second[i].y->toDouble(), 1e-9);
  }

  // Ticks change the waves at once; the chart is described again once per frame.
  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("real_time_spline_chart"), 1);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartOf(*view);
  // The picture must have come to rest first, or an opening animation still running could change
  // it and upset the comparison below.
  ASSERT_TRUE(waitUntil([&] { return c->isSettled(); }, 10000)) << "the first frame painted";
  const QImage before = c->toImage();
  const double front = pointsOf(shownChart(*view).series.front()).front().first;
  SampleTimer* timer = timerOf(*view);
  // The ticks are fired without returning to the event loop, so no frame can pass between them.
  for (int i = 0; i < 30; ++i) timer->fire();
  EXPECT_EQ(c->toImage(), before) << "no build within the frame";
  // The description's series reads the sample's list as it is now, so the shift of 30 is visible
  // here before anything is redrawn.
  EXPECT_EQ(pointsOf(shownChart(*view).series.front()).front().first, front + 30) << "the lists moved at once";
  ASSERT_TRUE(waitUntil([&] { return c->toImage() != before; }));

  // Only the state is disposed; the view still owns the timer, so the pointer stays valid for one
  // more tick by hand.
  view->state().dispose();
  const auto left = pointsOf(shownChart(*view).series.front());
  timer->fire();
  EXPECT_EQ(pointsOf(shownChart(*view).series.front()), left) << "a tick after the screen went changes nothing";
}

TEST(DataLiveSamples, VerticalSampleGrowsTo351PointsAndStops) {
  using namespace vertical_live_chart_sample;
  struct BandCase {
    int count, min, max;
  };
  // Takes both ends of each band, so a limit that is off by one shows: 49 still gives -3 to 3,
  // while 50 already gives -9 to 9.
  for (const BandCase& b : {BandCase{1, -3, 3},
                            {49, -3, 3},
                            {50, -9, 9},
                            {100, -9, 9},
                            {101, -7, 6},
                            {180, -7, 6},
                            {181, -3, 2},
                            {250, -3, 2},
                            {251, -2, 1},
                            {300, -2, 1},
                            {301, 0, 1},
                            {350, 0, 1}}) {
    EXPECT_EQ(bandOf(b.count).min, b.min) << b.count;
    EXPECT_EQ(bandOf(b.count).max, b.max) << b.count;
  }

  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("vertical_live_chart"), 1);
  ASSERT_TRUE(view);
  SampleTimer* timer = timerOf(*view);
  chart::ChartView* c = chartOf(*view);
  int ticks = 0;
  // Ticks are fired by hand to avoid waiting for the interval; the limit of 400 ends the loop if
  // the timer fails to stop.
  while (timer->isPending() && ticks < 400) {
    timer->fire();
    ++ticks;
  }
  EXPECT_LE(ticks, 351) << "the 351st tick stops the timer";
  EXPECT_FALSE(timer->isPending());
  const auto points = pointsOf(shownChart(*view).series.front());
  ASSERT_EQ(points.size(), 351u);
  for (int i = 0; i < 351; ++i) {
    EXPECT_EQ(points[size_t(i)].first, i);
    if (i == 0) continue;
    const Band band = bandOf(i);
    // The lower limit is included and the upper one is not. The first point is skipped, since the
    // bands are checked from a count of 1.
    EXPECT_TRUE(points[size_t(i)].second >= band.min && points[size_t(i)].second < band.max) << i;
  }
  // The band from 301 on is 0 to 1 with the 1 excluded, which leaves 0 as the one whole number.
  for (int i = 301; i <= 350; ++i) EXPECT_EQ(points[size_t(i)].second, 0) << i;
  // The axis keeps to 15 either way although the widest band reaches 9, so it does not follow the
  // data.
  EXPECT_EQ(c->shownAxisRange(false), std::make_pair(-15.0, 15.0));
  EXPECT_EQ(c->toImage(), drawnAfresh(*c)) << "every point drawn through the controller";
}

TEST(DataLiveSamples, PointSampleAddsAndRemovesThroughTheController) {
  using namespace add_remove_points_sample;
  std::vector<ChartSampleData> data;
  for (int x = 0; x < 11; ++x) data.push_back({.x = x, .y = 10 + x});
  int count = 11;
  // The last point but one goes: of 11 points index 9 is removed, and the former last one moves
  // into its place. That is why 9 is reported both as removed and as updated.
  const auto removed = removeDataPoint(data, count);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->removed, std::vector<int>{9});
  EXPECT_EQ(removed->updated, std::vector<int>{9});
  EXPECT_TRUE(removed->added.empty());
  const Change added = addDataPoint(data, count);
  EXPECT_EQ(added.added, std::vector<int>{10});
  EXPECT_EQ(data.back().x.toNumber(), 10);
  EXPECT_TRUE(*data.back().y >= 10 && *data.back().y <= 99);
  // Takes the list from 11 points to 1; a further call must return nothing and leave the count
  // alone.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(removeDataPoint(data, count));
  EXPECT_EQ(data.size(), 1u);
  EXPECT_FALSE(removeDataPoint(data, count)) << "the last point stays";
  EXPECT_EQ(count, 1);

  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("add_remove_points"), 1);
  ASSERT_TRUE(view);
  chart::ChartView* c = chartOf(*view);
  auto* add = view->findChild<QToolButton*>(QStringLiteral("addPoint"));
  auto* remove = view->findChild<QToolButton*>(QStringLiteral("removePoint"));
  ASSERT_TRUE(add && remove);
  EXPECT_TRUE(add->isVisible());
  // The count runs 10, 9, 10, 11, 12, 11, so it ends where it began, and removals and additions
  // are both repeated on lists already changed.
  for (QToolButton* button : {remove, remove, add, add, add, remove}) {
    button->click();
    EXPECT_EQ(c->toImage(), drawnAfresh(*c));
  }
  const auto points = pointsOf(shownChart(*view).series.front());
  ASSERT_EQ(points.size(), 11u);
  // Having x equal to the index shows that neither removing nor adding leaves a gap or a repeat.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(points[size_t(i)].first, i);
}

TEST(DataLiveSamples, SeriesSampleAddsKeyedLinesAndRemovesToNone) {
  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("add_remove_series"), 1);
  ASSERT_TRUE(view);
  auto* add = view->findChild<QToolButton*>(QStringLiteral("addSeries"));
  auto* remove = view->findChild<QToolButton*>(QStringLiteral("removeSeries"));
  ASSERT_TRUE(add && remove);
  for (int i = 0; i < 4; ++i) add->click();
  chart::CartesianChart c = shownChart(*view);
  // Four clicks on top of the two series the sample starts with.
  ASSERT_EQ(c.series.size(), 6u);
  for (int i = 2; i < 6; ++i) {
    const chart::CartesianSeries& s = c.series[size_t(i)];
    EXPECT_EQ(s.key, QString::number(i));
    const auto points = pointsOf(s);
    ASSERT_EQ(points.size(), 7u);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(points[size_t(k)].first, k);
      EXPECT_TRUE(points[size_t(k)].second >= 10 && points[size_t(k)].second <= 49) << points[size_t(k)].second;
    }
  }
  // One click more than there are series, so the last one meets an empty chart and must do
  // nothing.
  for (int i = 0; i < 7; ++i) remove->click();
  EXPECT_TRUE(shownChart(*view).series.empty());
  add->click();
  ASSERT_EQ(shownChart(*view).series.size(), 1u);
  // The key follows from the series present, not from the number of clicks so far, so it starts
  // again at 0.
  EXPECT_EQ(shownChart(*view).series.front().key, QStringLiteral("0"));
}

TEST(DataLiveSamples, UpdateSampleRefreshesFiveLabelledColumns) {
  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("update_data_source"), 1);
  ASSERT_TRUE(view);
  auto* refresh = view->findChild<QToolButton*>(QStringLiteral("refreshData"));
  ASSERT_TRUE(refresh);
  std::set<double> seen;
  for (int i = 0; i < 5; ++i) {
    refresh->click();
    const chart::CartesianChart c = shownChart(*view);
    ASSERT_EQ(c.series.size(), 1u);
    EXPECT_TRUE(c.series.front().dataLabel.visible);
    const auto points = pointsOf(c.series.front());
    ASSERT_EQ(points.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      // The x values are the odd numbers 1, 3, 5, 7 and 9 and stay the same while the y values
      // change.
      EXPECT_EQ(points[size_t(k)].first, 1 + 2 * k);
      EXPECT_TRUE(points[size_t(k)].second >= 10 && points[size_t(k)].second <= 99);
      seen.insert(points[size_t(k)].second);
    }
  }
  // Five columns that kept their values would give at most five different numbers over all
  // refreshes.
  EXPECT_GT(seen.size(), 5u) << "new values on each refresh";
}

}  // namespace data_live_samples_test
