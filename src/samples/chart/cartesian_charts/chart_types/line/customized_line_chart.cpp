/*
 * Draws a ten-month line through a custom segment painter and records where the line landed in
 * pixels. A chart build refills the data lists and installs a renderer factory; the renderer
 * supplies the painters, and each painter appends its end points to the pixel lists as it paints.
 * All four lists are shared at file level and readable through CustomizedLine, so two live states
 * would write to the same lists.
 */
#include "samples/chart/cartesian_charts/chart_types/line/customized_line_chart.h"

#include <QPainter>
#include <chart/series/line_segment.h>

#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace customized_line_sample {
namespace {

// The data and the pixel points the painter drew, kept at file level.
QList<double>& xValues() {
  // A function-local static is built on the first call and then lives until the program ends, so
  // each call returns the same list.
  static QList<double> list;
  return list;
}
QList<double>& yValues() {
  static QList<double> list;
  return list;
}
QList<double>& xPointValues() {
  static QList<double> list;
  return list;
}
QList<double>& yPointValues() {
  static QList<double> list;
  return list;
}

// Paints one piece of the line and logs its pixel ends. The log relies on segments being painted
// in index order, starting with segment 0.
class LineCustomPainter : public chart::LineSegment {
 public:
  QPen getFillPaint() const override { return QPen(QColor::fromRgba(0xFF355C7D), 2); }

  void onPaint(QPainter& p) override {
    // A new painting starts the pixel points again.
    if (currentSegmentIndex == 0) xPointValues().clear(), yPointValues().clear();
    // An empty segment adds no points and draws nothing, but the reset above has already run if it
    // was the first.
    if (isEmpty) return;
    // Only the first drawn segment adds its start; later ones add just their end, since neighbours
    // share a point. Ten data points with nine drawn segments thus give ten pixel points, not
    // eighteen.
    if (xPointValues().isEmpty()) xPointValues() << p1.x(), yPointValues() << p1.y();
    xPointValues() << p2.x();
    yPointValues() << p2.y();
    p.strokePath(path(), getFillPaint());
  }
};

class CustomLineSeriesRenderer : public chart::LineSeriesRenderer {
 public:
  std::unique_ptr<chart::LineSegment> createSegment() override { return std::make_unique<LineCustomPainter>(); }
};

class LineDefaultState : public CartesianSampleState {
 public:
  // The lists outlive this state, so they are emptied here; otherwise the accessors would go on
  // returning a closed sample's points.
  void dispose() override {
    xValues().clear();
    yValues().clear();
    xPointValues().clear();
    yPointValues().clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCustomizedLineChart(); }

 private:
  chart::CartesianChart buildCustomizedLineChart() {
    const QString dateFormat = QStringLiteral("yMMM");
    const QDateTime start = QDate(2018, 7, 1).startOfDay();
    const QDateTime end = QDate(2019, 4, 1).startOfDay();
    // The model's theme is never set; the chart follows the screen's colours.
    (void)model().themeData;
    // Every build appends ten entries, so without clearing, a second build would leave twenty.
    xValues().clear();
    yValues().clear();
    const double values[] = {21, 24, 36, 38, 54, 57, 70, 61, 50, 66};
    for (int i = 0; i < 10; ++i) {
      // Counts back from the end month: i = 0 gives 1 July 2018 and i = 9 gives 1 April 2019, the
      // two axis limits.
      xValues() << double(end.addMonths(i - 9).toMSecsSinceEpoch());
      yValues() << values[i];
    }
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = dateFormat;
    c.primaryXAxis.intervalType = chart::DateIntervalType::Months;
    c.primaryXAxis.minimum = double(start.toMSecsSinceEpoch());
    c.primaryXAxis.maximum = double(end.toMSecsSinceEpoch());
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    chart::CartesianSeries s(chart::SeriesType::Line);
    // The x accessor uses the bound element, while y looks up the parallel list by index. Both
    // lists must keep the same order and length; value() yields 0 for an index out of range.
    s.bind(xValues())
        .x([](const double& x, int) { return QDateTime::fromMSecsSinceEpoch(qint64(x)); })
        .y([](const double&, int i) { return yValues().value(i); });
    s.onCreateLineRenderer = [] { return std::make_shared<CustomLineSeriesRenderer>(); };
    c.series.push_back(std::move(s));
    return c;
  }
};

}  // namespace
}  // namespace customized_line_sample

const QList<double>& CustomizedLine::xValues() { return customized_line_sample::xValues(); }
const QList<double>& CustomizedLine::yValues() { return customized_line_sample::yValues(); }
const QList<double>& CustomizedLine::xPointValues() { return customized_line_sample::xPointValues(); }
const QList<double>& CustomizedLine::yPointValues() { return customized_line_sample::yPointValues(); }

std::unique_ptr<SampleViewState> CustomizedLine::createState() {
  return std::make_unique<customized_line_sample::LineDefaultState>();
}
