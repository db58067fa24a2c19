// What a chart window shows on screen once its animation has ended: the frame the view last
// painted, read from the window's backing store, not a fresh render.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"

using namespace chart;
using namespace charttest;

namespace {

// The colour only the content drawn at the end of an animation has.
const QColor kProbe(0xFF, 0x00, 0xFF);
// Past the longest animation below (a gauge's loading, then its pointer).
constexpr qint64 kPastTheEnd = 10000;

struct Row {
  QString x;
  double y;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> r{{"A", 40}, {"B", 25}, {"C", 20}, {"D", 15}};
  return r;
}

CartesianChart cartesian(CartesianSeries s) {
  CartesianChart c;
  c.backgroundColor = Qt::white;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 120;
  s.color = QColor(0x20, 0x40, 0xE0);
  c.series.push_back(std::move(s));
  return c;
}

CartesianSeries overRows(SeriesType type) {
  CartesianSeries s(type);
  s.bind(rows()).x([](const Row& r, int) { return r.x; }).y([](const Row& r, int) { return r.y; });
  return s;
}

DataLabelSettings probeLabels() {
  DataLabelSettings l;
  l.visible = true;
  l.textStyle.color = kProbe;
  l.textStyle.fontSize = 18;
  l.textStyle.fontWeight = QFont::Bold;
  return l;
}

template <class S>
S circularOverRows(S s) {
  s.bind(std::make_shared<const std::vector<Row>>(rows()))
      .x([](const Row& r, int) { return r.x; })
      .y([](const Row& r, int) { return r.y; });
  s.dataLabel = probeLabels();
  return s;
}

ChartDescription columnLabels() {
  CartesianSeries s = overRows(SeriesType::Column);
  s.dataLabel = probeLabels();
  return cartesian(std::move(s));
}

ChartDescription waterfallConnectors() {
  CartesianSeries s = overRows(SeriesType::Waterfall);
  s.connectorLineColor = kProbe;
  s.connectorLineWidth = 4;
  return cartesian(std::move(s));
}

ChartDescription histogramCurve() {
  static const std::vector<Row> scores{{"", 12}, {"", 25}, {"", 31}, {"", 38}, {"", 44}, {"", 47},
                                       {"", 52}, {"", 55}, {"", 61}, {"", 66}, {"", 78}, {"", 91}};
  CartesianSeries s(SeriesType::Histogram);
  s.bind(scores).y([](const Row& r, int) { return r.y; });
  s.binInterval = 20;
  s.showNormalDistributionCurve = true;
  s.curveColor = kProbe;
  s.curveWidth = 4;
  CartesianChart c = cartesian(std::move(s));
  c.primaryXAxis = Axis(AxisKind::Numeric);
  c.primaryXAxis.minimum = 0;
  c.primaryXAxis.maximum = 100;
  c.primaryYAxis.maximum = 6;
  return c;
}

// Slices dark enough for the magenta labels to read on them: a label colour that cannot be read
// where it stands gives way to black or white.
const QList<QColor> kUnderProbe{QColor(0x20, 0x20, 0x20)};

ChartDescription circular(SeriesType type) {
  CircularChart c;
  c.backgroundColor = Qt::white;
  c.palette = kUnderProbe;
  c.series.push_back(circularOverRows(CircularSeries(type)));
  return c;
}

ChartDescription funnel() {
  FunnelChart c;
  c.backgroundColor = Qt::white;
  c.palette = kUnderProbe;
  c.series = circularOverRows(FunnelSeries());
  return c;
}

ChartDescription pyramid() {
  PyramidChart c;
  c.backgroundColor = Qt::white;
  c.palette = kUnderProbe;
  c.series = circularOverRows(PyramidSeries());
  return c;
}

// A gauge whose pointer sweeps to its value after the axis has loaded.
ChartDescription gauge() {
  RadialGauge g;
  g.backgroundColor = Qt::white;
  g.enableLoadingAnimation = true;
  RadialAxis axis;
  RangePointer pointer;
  pointer.value = 70;
  pointer.width = 14;
  pointer.color = kProbe;
  pointer.enableAnimation = true;
  axis.pointers.push_back(pointer);
  g.axes.push_back(axis);
  return g;
}

void rekey(ChartDescription& d, const QString& key) {
  std::visit(
      [&](auto& c) {
        if constexpr (requires { c.key; }) c.key = key;
      },
      d);
}

// What the window last painted.
QImage shown(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// Counts the view's paints, so a test knows a frame came without forcing one.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

// The view shows the finished state once its animation ends, and again after a rebuild that
// starts the animation anew, without anything else asking for a repaint.
TEST(LiveWindow, TheFinishedStateIsPaintedWhenTheAnimationEnds) {
  struct Case {
    const char* kind;
    std::function<ChartDescription()> make;
  };
  const Case cases[] = {
      {"column data labels", columnLabels},
      {"waterfall connectors", waterfallConnectors},
      {"histogram curve", histogramCurve},
      {"pie labels", [] { return circular(SeriesType::Pie); }},
      {"doughnut labels", [] { return circular(SeriesType::Doughnut); }},
      {"radial bar labels", [] { return circular(SeriesType::RadialBar); }},
      {"funnel labels", funnel},
      {"pyramid labels", pyramid},
      {"gauge pointer", gauge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto clock = std::make_shared<ManualClock>();
    ChartView view;
    PaintCounter counter;
    view.installEventFilter(&counter);
    view.setClock(clock);
    view.resize(480, 360);
    ChartDescription description = c.make();
    view.setChart(description);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 20000));
    // The finished state as an export draws it: what the window must come to show.
    const int finished = count(view.toImage(), kProbe);
    ASSERT_GT(finished, 40) << "the probe colour is drawn at the end";

    for (const QString& key : {QStringLiteral("first"), QStringLiteral("restarted")}) {
      SCOPED_TRACE(key.toStdString());
      if (key != QLatin1String("first")) {
        // A new key restarts the first-show animation.
        rekey(description, key);
        const int before = counter.paints;
        view.setChart(description);
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 20000));
      }
      EXPECT_LT(count(shown(view), kProbe), finished / 2) << "the animation's first frame lacks the end content";
      const int before = counter.paints;
      clock->advance(kPastTheEnd);
      // The view's own ticker asks for the last frame, however late a busy machine paints it.
      EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 20000));
      EXPECT_NEAR(count(shown(view), kProbe), finished, finished / 10) << "the window shows the finished state";
      EXPECT_TRUE(view.isSettled());
    }
  }
}
