/*
 * Paints a spline segment by segment, the first four solid and the later ones dashed in another
 * colour, and adds a text label to each part. The series' renderer factory leads to a custom
 * renderer, which creates a custom painter for each segment. Dashes are cut by flattening a path
 * to polylines and copying out stretches by length. The label positions are file-wide variables:
 * segments 1 and 5 set them, and the last segment reads them, so segments have to be painted in
 * index order.
 */
#include "samples/chart/cartesian_charts/chart_types/spline/customized_spline_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <chart/series/line_segment.h>
#include <chart/series/series.h>

#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_customization_sample {
namespace {

// A read-only view of numbers whose next value runs through them endlessly.
class CircularIntervalList {
 public:
  // Keeps a reference, so the list passed in must outlive this object; a temporary would leave it
  // dangling.
  explicit CircularIntervalList(const QList<qreal>& values) : values_(values) {}
  // The list must not be empty, or the wrapped index would still be out of range. For 10, 5 the
  // calls give 10, 5, 10, 5 and so on.
  qreal next() {
    if (index_ >= values_.size()) index_ = 0;
    return values_[index_++];
  }

 private:
  const QList<qreal>& values_;
  qsizetype index_ = 0;
};

// The piece of a polyline from one length along it to another.
QPolygonF piece(const QPolygonF& line, qreal from, qreal to) {
  // Walks the line with its running length in at. For (0,0), (10,0), (10,10) and the stretch 5 to
  // 15 it yields (5,0), (10,0), (10,5), so corners inside a dash survive. Points of zero length
  // are skipped, which avoids dividing by zero, and a stretch running past the end stops at the
  // last point.
  QPolygonF out;
  qreal at = 0;
  for (qsizetype i = 1; i < line.size() && at < to; ++i) {
    const QLineF seg(line[i - 1], line[i]);
    const qreal len = seg.length();
    if (len > 0 && at + len > from) {
      if (out.isEmpty()) out << seg.pointAt(qMax<qreal>(0, from - at) / len);
      out << (at + len <= to ? seg.p2() : seg.pointAt((to - at) / len));
    }
    at += len;
  }
  return out;
}

// Gives 0 for an empty line or a single point, so dashPath adds nothing for such a contour.
qreal lengthOf(const QPolygonF& line) {
  qreal length = 0;
  for (qsizetype i = 1; i < line.size(); ++i) length += QLineF(line[i - 1], line[i]).length();
  return length;
}

QPainterPath dashPath(const QPainterPath& source, CircularIntervalList& dashArray, const QList<qreal>& values) {
  // Without a positive length the pattern would never move on: the path as it is.
  if (std::none_of(values.begin(), values.end(), [](qreal v) { return v > 0; })) return source;
  QPainterPath dest;
  // toSubpathPolygons turns curves into short straight lines, so lengths can be summed. With 10, 5
  // on a contour of length 40 the dashes are 0 to 10, 15 to 25 and 30 to 40.
  for (const QPolygonF& contour : source.toSubpathPolygons()) {
    const qreal length = lengthOf(contour);
    qreal distance = 0;
    bool draw = true;
    while (distance < length) {
      // Negative values count as 0, so distance never steps back. The check above ensures some
      // value is positive, so the loop ends.
      const qreal len = qMax<qreal>(0, dashArray.next());
      if (draw) {
        const QPolygonF dash = piece(contour, distance, distance + len);
        if (!dash.isEmpty()) dest.addPolygon(dash);
      }
      distance += len;
      draw = !draw;
    }
  }
  return dest;
}

void drawDashedLine(QPainter& p, const chart::CartesianSeries& series, QPen pen, const QPainterPath& path) {
  const QList<qreal>& dashes = series.dashArray;
  // Odd positions are the gaps. One zero gap is enough to have the whole path stroked solid.
  for (qsizetype i = 1; i < dashes.size(); i += 2) {
    if (dashes[i] == 0) {
      p.strokePath(path, pen);
      return;
    }
  }
  p.setRenderHint(QPainter::Antialiasing);
  CircularIntervalList list(dashes);
  p.strokePath(dashPath(path, list, dashes), pen);
}

// Where the two labels stand, kept from the last painting of segments 1 and 5.
std::optional<double> textXOffset, textYOffset, text1XOffset, text1YOffset;

class SplineCustomPainter : public chart::SplineSegment {
 public:
  QPen getFillPaint() const override { return QPen(QColor::fromRgba(0xFFFFC107)); }
  QPen getStrokePaint() const override {
    // Index 4 is where both the colour and, in onPaint, the dashing change; keep the two in step.
    return QPen(QColor::fromRgba(currentSegmentIndex < 4 ? 0xFF00A8B5 : 0xFFF67280), 2);
  }

  void onPaint(QPainter& p) override {
    if (isEmpty) return;
    const QPainterPath path = this->path();
    // Dashing needs the series for its dashArray; without one the segment is stroked solid.
    if (currentSegmentIndex >= 4 && series) drawDashedLine(p, *series, getStrokePaint(), path);
    else p.strokePath(path, getStrokePaint());
    if (currentSegmentIndex == 5) textXOffset = p1.x(), textYOffset = p2.y();
    if (currentSegmentIndex == 1) text1XOffset = p1.x(), text1YOffset = p1.y();
    // True for the last segment: nine points make segments 0 to 7, and 7 + 2 is 9. By then
    // segments 1 and 5 have set their anchors, and the labels land on top of the line.
    if (pointCount == currentSegmentIndex + 2) paintLabels(p);
  }

 private:
  static void paintLabels(QPainter& p) {
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QString original = QStringLiteral("Original data"), imaginary = QStringLiteral("Imaginary data");
    // Each label's box starts one line height below its anchor, and its size is measured from the
    // text so that nothing wraps.
    const double height = metrics.height();
    p.setFont(font);
    // An anchor not set yet (too few points) leaves its label out.
    if (text1XOffset && text1YOffset) {
      p.setPen(QColor::fromRgba(0xFF00A8B5));
      p.drawText(QRectF(QPointF(*text1XOffset, *text1YOffset + height), metrics.size(0, original)), original);
    }
    if (textXOffset && textYOffset) {
      p.setPen(QColor::fromRgba(0xFFF67280));
      p.drawText(QRectF(QPointF(*textXOffset, *textYOffset + height), metrics.size(0, imaginary)), imaginary);
    }
  }
};

class CustomSplineSeriesRenderer : public chart::SplineSeriesRenderer {
 public:
  std::unique_ptr<chart::LineSegment> createSegment() override { return std::make_unique<SplineCustomPainter>(); }
};

struct ChartData {
  QDateTime x;
  double y = 0;
};

class SplineVerticalState : public CartesianSampleState {
 protected:
  chart::CartesianChart buildChart() override { return buildCustomizedSplineChart(); }

 private:
  static chart::CartesianChart buildCustomizedSplineChart() {
    const double ys[] = {2, 1.5, 2, 1.75, 1.5, 2, 1.5, 2.2, 1.9};
    auto data = std::make_shared<std::vector<ChartData>>();
    // Nine yearly points from 2016 to 2024; the bound must match ys.
    for (int i = 0; i < 9; ++i) data->push_back({QDate(2016 + i, 1, 1).startOfDay(), ys[i]});
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.interval = 2;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 1.2;
    c.primaryYAxis.maximum = 2.4;
    c.primaryYAxis.interval = 0.2;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::CartesianSeries s(chart::SeriesType::Spline);
    // The 5 is a gap above zero, so drawDashedLine takes its dashing branch.
    s.dashArray = {10, 5};
    s.bind(std::shared_ptr<const std::vector<ChartData>>(std::move(data)))
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; });
    // Without this factory the series would not use the custom painter, and so would lose the two
    // colours and the labels.
    s.onCreateLineRenderer = [] { return std::make_shared<CustomSplineSeriesRenderer>(); };
    c.series.push_back(std::move(s));
    return c;
  }
};

}  // namespace
}  // namespace spline_customization_sample

QPainterPath SplineCustomization::dashPath(const QPainterPath& source, const QList<qreal>& dashes) {
  // A new list makes each call start at the first dash value. The values go along a second time
  // for the check that one is positive.
  spline_customization_sample::CircularIntervalList list(dashes);
  return spline_customization_sample::dashPath(source, list, dashes);
}

std::unique_ptr<SampleViewState> SplineCustomization::createState() {
  return std::make_unique<spline_customization_sample::SplineVerticalState>();
}
