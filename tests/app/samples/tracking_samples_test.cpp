/*
 * Drives the tooltip, trackball and crosshair of gallery samples with simulated mouse events and
 * checks their texts, pixels and lifetimes. Each test shows a sample, takes the chart view inside
 * it and gives it a manual clock, so hide delays are tested to the millisecond without waiting.
 * Click positions come from a second, hidden view of the same chart rather than from fixed
 * coordinates. Content painted by a sample's own template is sent to a recording paint device,
 * which keeps the texts and images for comparison.
 */
#include <QApplication>
#include <QLayout>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QTest>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/common/sample_date.h"

namespace {

// A sample's chart view on a clock the test drives.
struct TrackedSample {
  // Owns the widget tree in which the chart view was found, so `view` is valid only as long as
  // this lives.
  std::unique_ptr<SampleView> sample;
  chart::ChartView* view = nullptr;
  std::shared_ptr<chart::ManualClock> clock = std::make_shared<chart::ManualClock>();
  // Throws std::bad_variant_access if the view holds another kind of chart, so it suits Cartesian
  // samples only.
  chart::CartesianChart chart() const { return std::get<chart::CartesianChart>(view->chart()); }
};

// For an unknown key or a sample without a chart view, `view` stays null, which is why each test
// asserts it first. The manual clock is set after shownSample() has run its two turns of the event
// loop, so what happened in them did not use it.
TrackedSample trackedSample(const char* key) {
  TrackedSample s;
  s.sample = shownSample(QLatin1String(key));
  if (s.sample) s.view = s.sample->findChild<chart::ChartView*>();
  if (s.view) s.view->setClock(s.clock);
  return s;
}

// Where a point of a series sits in the view: a second view of the same chart at the same size
// shows the point's tooltip, whose render callback is told the point's pixel.
QPoint chartPixelOf(const chart::ChartView& view, int series, int point) {
  // Works on a copy, so the callback set below does not reach the sample's own chart.
  chart::CartesianChart probe = std::get<chart::CartesianChart>(view.chart());
  // Stays (-1, -1) if the callback is not called, for instance because no tooltip appears for the
  // point.
  QPoint at(-1, -1);
  // A fresh behaviour replaces the sample's, so the sample's own tooltip settings and template
  // play no part in the measurement.
  probe.tooltip = chart::TooltipBehavior();
  probe.onTooltipRender = [&at](chart::TooltipArgs& a) { at = a.location.toPoint(); };
  chart::ChartView probeView;
  // The pixel is valid in the other view only because both lay out the chart at the same size.
  probeView.resize(view.size());
  probeView.setChart(probe);
  probeView.showTooltip(series, point);
  return at;
}

// Records the texts and images a painting draws.
class PaintRecordingEngine : public QPaintEngine {
 public:
  // Has to return true, as QPainter does not become active on an engine whose begin() fails.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  // Pixmaps are turned into images, so a picture ends up in the same list whichever of the two
  // calls draws it.
  void drawPixmap(const QRectF&, const QPixmap& pm, const QRectF&) override { images << pm.toImage(); }
  void drawImage(const QRectF&, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override {
    images << image;
  }
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return User; }
  QStringList texts;
  QList<QImage> images;
};

class PaintRecordingDevice : public QPaintDevice {
 public:
  // QPaintDevice declares this const but wants a pointer to a mutable engine, hence the `mutable`
  // member.
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 200;
      case PdmHeight: return 200;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      // The ratio is passed as an integer multiplied by this scale, so returning the scale itself
      // means 1. The default of 0 would give a ratio of 0.
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }
  mutable PaintRecordingEngine engine;
};

}  // namespace

TEST(TrackingSamples, DefaultTooltipShowsMexico2006WithItsMarker) {
  TrackedSample s = trackedSample("default_tooltip");
  ASSERT_TRUE(s.view);
  // Both indexes count from 0: the third point of the second series.
  QTest::mouseClick(s.view, Qt::LeftButton, {}, chartPixelOf(*s.view, 1, 2));
  ASSERT_TRUE(s.view->isTooltipShown());
  EXPECT_EQ(s.view->tooltipHeader(), "Mexico");
  EXPECT_EQ(s.view->tooltipText(), "2006 : 38.09");
  EXPECT_TRUE(s.chart().tooltip->canShowMarker);
  // Time moves only through the clock, so 2999 ms and then 1 ms more test both sides of the 3000
  // ms limit.
  s.clock->advance(2999);
  EXPECT_TRUE(s.view->isTooltipShown());
  s.clock->advance(1);
  EXPECT_FALSE(s.view->isTooltipShown()) << "gone after 3000 ms";
}

TEST(TrackingSamples, TooltipPositionColumnsAreTheirColoursAndTheTooltipHasNoMarker) {
  TrackedSample s = trackedSample("tooltip_position");
  ASSERT_TRUE(s.view);
  const chart::CartesianChart c = s.chart();
  EXPECT_FALSE(c.tooltip->canShowMarker);
  const QImage image = s.view->toImage();
  const struct {
    int index;
    QColor color;
  } columns[] = {{0, QColor(0x355C7D)}, {3, QColor(0xF8B195)}, {4, QColor(0x74B49B)}};
  for (const auto& col : columns) {
    const QPoint top = chartPixelOf(*s.view, 0, col.index);
    // y grows downwards: 4 pixels below the top lies inside the column, 4 pixels above it outside.
    EXPECT_EQ(image.pixelColor(top + QPoint(0, 4)), col.color) << col.index;
    EXPECT_NE(image.pixelColor(top - QPoint(0, 4)), col.color) << col.index << ": the column ends at its value";
  }
  QTest::mouseClick(s.view, Qt::LeftButton, {}, chartPixelOf(*s.view, 0, 3) + QPoint(0, 30));
  EXPECT_EQ(s.view->tooltipText(), "25-64 : 69.59");
}

TEST(TrackingSamples, TooltipTemplateShowsEachNetworksPictureAndPercentage) {
  TrackedSample s = trackedSample("tooltip_template");
  ASSERT_TRUE(s.view);
  const chart::CartesianChart c = s.chart();
  EXPECT_EQ(c.tooltip->color, QColor(0xBD, 0xBD, 0xBD));
  EXPECT_EQ(c.series.front().animationDuration, 0) << "columns at once";
  const struct {
    int index;
    const char* picture;
    const char* text;
  } cases[] = {{2, ":/images/maps_lumest.png", "63%"},
               {4, ":/images/maps_brenmo.png", "74%"},
               {0, ":/images/orvane.png", "51%"}};
  for (const auto& k : cases) {
    // A tap on the column shows the sample's content.
    QTest::mouseClick(s.view, Qt::LeftButton, {}, chartPixelOf(*s.view, 0, k.index) + QPoint(0, 20));
    ASSERT_TRUE(s.view->isTooltipShown()) << k.index;
    // The builder is called directly with nothing but the point's index filled in, so the sample's
    // content has to be found from that alone.
    chart::TooltipArgs args;
    args.pointIndex = k.index;
    const chart::PaintedContent content = c.tooltip->builder(args);
    EXPECT_EQ(content.size, QSizeF(70, 40));
    PaintRecordingDevice device;
    {
      // The inner block ends the painter before the recorded texts and images are read.
      QPainter p(&device);
      content.paint(p, QRectF(0, 0, 70, 40));
    }
    EXPECT_EQ(device.engine.texts, QStringList{k.text}) << k.index;
    // An ASSERT, because the code below takes the first image of the list.
    ASSERT_EQ(device.engine.images.size(), 1) << k.index;
    // The painter hands its engine the picture scaled into its box: the closest of the five assets.
    const QImage drawn = device.engine.images.front().convertToFormat(QImage::Format_ARGB32);
    QString closest;
    double best = 0;
    for (const char* asset : {":/images/orvane.png", ":/images/maps_chelk.png", ":/images/maps_lumest.png",
                              ":/images/maps_tavik.png", ":/images/maps_brenmo.png"}) {
      // Stretched to exactly the drawn size, ignoring proportions, so that the two images can be
      // compared pixel by pixel.
      const QImage scaled = QImage(asset)
                                .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
      double difference = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
          const QColor a = drawn.pixelColor(x, y), b = scaled.pixelColor(x, y);
          difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) +
                        std::abs(a.alpha() - b.alpha());
        }
      // The first asset is taken whatever its difference, since `best` starts at 0 and nothing
      // could be below that. Later ones must be strictly closer.
      if (closest.isEmpty() || difference < best) closest = QLatin1String(asset), best = difference;
    }
    EXPECT_EQ(closest, QLatin1String(k.picture)) << k.index;
  }
  // Drawn: the grey box round the content, above the tapped column.
  s.clock->advance(400);
  const QImage image = s.view->grab().toImage();
  int grey = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) grey += image.pixelColor(x, y) == QColor(0xBD, 0xBD, 0xBD);
  // The content alone covers 70×40 = 2800 pixels; the picture and the text hide some of the grey,
  // so a little over half is asked for.
  EXPECT_GT(grey, 1500);
}

TEST(TrackingSamples, TrackballFloatsOneTooltipPerSeriesAndHidesTwoSecondsAfterRelease) {
  TrackedSample s = trackedSample("chart_with_trackball");
  ASSERT_TRUE(s.view);
  // Beside the point of 2004-09-06, the tenth.
  QTest::mouseClick(s.view, Qt::LeftButton, {}, chartPixelOf(*s.view, 0, 9) + QPoint(3, 40));
  const QStringList texts = s.view->trackballTexts();
  ASSERT_EQ(texts.size(), 3);
  const QRegularExpression form("^\\w+ : (\\d+)$");
  QStringList values;
  for (const QString& t : texts) {
    const auto m = form.match(t);
    ASSERT_TRUE(m.hasMatch()) << t.toStdString();
    values << m.captured(1);
    // The value was appended just before, so size() - 1 is the index of the current text: the
    // third is compared with series[2].
    EXPECT_TRUE(t.startsWith(s.chart().series[std::size_t(values.size() - 1)].name)) << t.toStdString();
  }
  EXPECT_EQ(values, (QStringList{"31", "55", "50"}));
  EXPECT_EQ(s.chart().trackball->markerSettings.markerVisibility, chart::TrackballVisibilityMode::Visible);
  // A marker on each tracked point: the view's background inside a ring of the series' colour.
  const QImage image = s.view->grab().toImage();
  for (int series = 0; series < 3; ++series) {
    const QPoint p = chartPixelOf(*s.view, series, 9);
    EXPECT_EQ(image.pixelColor(p + QPoint(0, 2)).lightness(), image.pixelColor(5, 5).lightness()) << series;
  }
  s.clock->advance(1999);
  EXPECT_EQ(s.view->trackballTexts().size(), 3);
  s.clock->advance(1);
  EXPECT_TRUE(s.view->trackballTexts().isEmpty()) << "gone 2000 ms after the release";
  // The horizontal axis shows years alone.
  chart::CartesianChart c = s.chart();
  QStringList labels;
  // Set on a copy of the chart and filled while that copy is rendered below; the shown view is not
  // touched.
  c.primaryXAxis.onLabelRender = [&labels](chart::AxisLabelArgs& a) { labels << a.text; };
  (void)chart::renderToImage(c, QSize(800, 600));
  // Without this the loop below would pass with no labels at all.
  ASSERT_FALSE(labels.isEmpty());
  for (const QString& l : labels) EXPECT_TRUE(QRegularExpression("^\\d{4}$").match(l).hasMatch()) << l.toStdString();
}

TEST(TrackingSamples, TrackballTemplateDrawsEachStackedSeriesNameAndValue) {
  TrackedSample s = trackedSample("chart_with_trackball_template");
  ASSERT_TRUE(s.view);
  chart::CartesianChart c = s.chart();
  QStringList labels;
  c.primaryYAxis.onLabelRender = [&labels](chart::AxisLabelArgs& a) { labels << a.text; };
  (void)chart::renderToImage(c, QSize(800, 600));
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.back(), "$200");
  for (const QString& l : labels) EXPECT_TRUE(l.startsWith('$')) << l.toStdString();

  QTest::mouseClick(s.view, Qt::LeftButton, {}, chartPixelOf(*s.view, 0, 0) + QPoint(4, -30));
  const std::vector<chart::TrackedPoint> points = s.view->trackballPoints();
  ASSERT_EQ(points.size(), 4u);
  // Each point reports its own value, while its position follows the running sum: 55, 95, 140 and
  // 188. That is why the fourth, with 48, sits far above the first.
  const double own[] = {55, 40, 45, 48};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(points[i].y, own[i]);
    EXPECT_EQ(points[i].seriesName, c.series[i].name);
    EXPECT_EQ(points[i].position.toPoint(), chartPixelOf(*s.view, int(i), 0)) << "at the top of its stack";
  }
  EXPECT_LT(points[3].position.y(), points[0].position.y() - 100) << "stacked: 188 against 55";
  // Each floating tooltip is the sample's card: the series' name and its value in dollars.
  for (const chart::TrackedPoint& p : points) {
    PaintRecordingDevice device;
    const chart::PaintedContent content = c.trackball->builder({{p}, chart::TrackballDisplayMode::FloatAllPoints});
    {
      QPainter painter(&device);
      content.paint(painter, QRectF(QPointF(0, 0), content.size));
    }
    EXPECT_EQ(device.engine.texts, (QStringList{p.seriesName, QLatin1Char('$') + QString::number(p.y)}));
  }
  s.clock->advance(2000);
  EXPECT_TRUE(s.view->trackballPoints().empty());
}

TEST(TrackingSamples, CrosshairWalksMonthlyFrom1900AndStaysAfterTheRelease) {
  TrackedSample s = trackedSample("chart_with_crosshair");
  ASSERT_TRUE(s.view);
  const chart::CartesianChart c = s.chart();
  ASSERT_EQ(c.series.front().data.size(), 1999);
  std::vector<double> xs, ys;
  for (int i = 0; i < 1999; ++i) {
    xs.push_back(std::get<QDateTime>(c.series.front().data.x(i)).toMSecsSinceEpoch());
    ys.push_back(*c.series.front().data.y(i));
  }
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(xs.front())), localDateTime(1900, 1, 1));
  // Monthly steps make the last of 1999 points 1998 months after the first: 166 years and 6
  // months, from January 1900 to July 2066.
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(xs.back())), localDateTime(2066, 7, 1));
  for (std::size_t i = 1; i < ys.size(); ++i) ASSERT_LT(std::abs(ys[i] - ys[i - 1]), 1) << i;
  ASSERT_TRUE(s.view->parentWidget() && s.view->parentWidget()->layout());
  EXPECT_EQ(s.view->parentWidget()->layout()->contentsMargins(), QMargins(0, 0, 0, 60)) << "60 below the chart";

  QTest::mouseClick(s.view, Qt::LeftButton, {}, s.view->rect().center());
  ASSERT_TRUE(s.view->isCrosshairShown());
  s.clock->advance(60000);
  EXPECT_TRUE(s.view->isCrosshairShown()) << "kept after the release";
  const QStringList texts = s.view->crosshairAxisTexts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(QRegularExpression("^\\d{4}$").match(texts[0]).hasMatch()) << texts[0].toStdString();
  bool number = false;
  // Only the success flag matters here; the parsed number is dropped.
  texts[1].toDouble(&number);
  EXPECT_TRUE(number) << texts[1].toStdString();
}

TEST(TrackingSamples, EarlierTrackballsFollowADragAfterTheTap) {
  for (const char* key : {"default_datetime_axis", "chart_with_watermark", "vertical_gradient"}) {
    TrackedSample s = trackedSample(key);
    ASSERT_TRUE(s.view) << key;
    const QPoint from = s.view->rect().center();
    QTest::mouseClick(s.view, Qt::LeftButton, {}, from);
    // Kept to compare with the texts after the drag. The clock is not advanced in this test, so no
    // hide delay can run out in between.
    const QStringList tapped = s.view->trackballTexts();
    ASSERT_FALSE(tapped.isEmpty()) << key;
    EXPECT_FALSE(s.view->isTooltipShown()) << key;
    QTest::mousePress(s.view, Qt::LeftButton, {}, from);
    // Moves in four steps of 40 pixels, ending 160 to the right, where the button is then
    // released.
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(s.view, from + QPoint(40 * i, 0));
    QTest::mouseRelease(s.view, Qt::LeftButton, {}, from + QPoint(160, 0));
    EXPECT_NE(s.view->trackballTexts(), tapped) << key << ": moved with the pointer";
    EXPECT_EQ(s.view->trackballTexts().size(), tapped.size()) << key;
  }
}
