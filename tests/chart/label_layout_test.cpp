// Where data labels stand and what colour they take: column and bar labels inside their
// segments, circular labels moved aside rather than dropped, funnel labels over small segments,
// and grid lines of hidden axes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

#include "chart_test_support.h"
#include "circular/circular_scene.h"
#include "funnel/funnel_scene.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace labellayout {

const QRectF kLabelBounds(0, 0, 400, 300);

// Rows of a stacked chart: a category and one value per series.
struct Row {
  QString x;
  std::vector<double> values;
};

CartesianChart stackedColumns(const std::vector<Row>& rows, SeriesType type) {
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  const std::size_t series = rows.front().values.size();
  for (std::size_t k = 0; k < series; ++k) {
    CartesianSeries s(type);
    s.name = QString("S%1").arg(k);
    s.animationDuration = 0;
    s.bind(rows).x([](const Row& r, int) { return r.x; }).y([k](const Row& r, int) { return r.values[k]; });
    s.dataLabel.visible = true;
    c.series.push_back(s);
  }
  return c;
}

// For every label the scene places, the rows (or columns, transposed) it covers on the line
// through the middle of its category.
std::map<std::pair<int, int>, QRectF> labelSpans(const CartesianScene& scene, int categories) {
  std::map<std::pair<int, int>, QRectF> spans;
  const QRectF plot = scene.plotRect();
  for (int i = 0; i < categories; ++i) {
    const double across = scene.xScale().toPx(i);
    const bool transposed = scene.isTransposed();
    const double from = transposed ? plot.left() : plot.top(), to = transposed ? plot.right() : plot.bottom();
    for (double along = from - 40; along <= to + 40; along += 0.5) {
      const QPointF at = transposed ? QPointF(along, across) : QPointF(across, along);
      if (const auto hit = scene.hitDataLabel(at)) {
        QRectF& r = spans[{hit->seriesIndex, hit->pointIndex}];
        r = r.isNull() ? QRectF(at, QSizeF(0.01, 0.01)) : r.united(QRectF(at, QSizeF(0.01, 0.01)));
      }
    }
  }
  return spans;
}

}  // namespace labellayout

using namespace labellayout;

TEST(ColumnLabels, EachLabelSitsInsideItsOwnSegmentWithinThePlot) {
  struct Case {
    const char* name;
    SeriesType type;
    std::vector<Row> rows;
    QSizeF size;
  };
  const std::vector<Row> quarters{
      {"Q1", {50, 55, 72, 65}}, {"Q2", {80, 75, 70, 60}}, {"Q3", {35, 45, 55, 52}}, {"Q4", {65, 50, 70, 65}}};
  const std::vector<Case> cases{
      {"stacked 100 columns", SeriesType::StackedColumn100, quarters, {400, 300}},
      {"stacked 100 columns, small", SeriesType::StackedColumn100, quarters, {300, 260}},
      {"stacked 100 bars", SeriesType::StackedBar100, quarters, {400, 300}},
      {"stacked columns", SeriesType::StackedColumn, quarters, {400, 300}},
      {"one column series", SeriesType::Column, {{"A", {30}}, {"B", {70}}, {"C", {100}}}, {400, 300}},
      {"one bar series", SeriesType::Bar, {{"A", {3}}, {"B", {4.5}}, {"C", {5}}}, {400, 300}},
  };
  for (const Case& c : cases) {
    const CartesianChart chart = stackedColumns(c.rows, c.type);
    const CartesianScene scene(chart, QRectF(QPointF(), c.size), Theme::light(), nullptr);
    const auto spans = labelSpans(scene, int(c.rows.size()));
    const bool transposed = scene.isTransposed();
    const AxisScale& values = scene.yScale();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      double below = 0, total = 0;
      for (double v : c.rows[i].values) total += v;
      for (std::size_t k = 0; k < c.rows[i].values.size(); ++k) {
        const double v = c.rows[i].values[k];
        const double scale =
            c.type == SeriesType::StackedColumn100 || c.type == SeriesType::StackedBar100 ? 100 / total : 1;
        const double a = values.toPx(below * scale), b = values.toPx((below + v) * scale);
        below += v;
        const auto it = spans.find({int(k), int(i)});
        ASSERT_NE(it, spans.end()) << c.name << ": no label for series " << k << " point " << i;
        const double middle = transposed ? it->second.center().x() : it->second.center().y();
        EXPECT_GT(middle, qMin(a, b)) << c.name << " " << k << "/" << i;
        EXPECT_LT(middle, qMax(a, b)) << c.name << " " << k << "/" << i;
        EXPECT_TRUE(scene.plotRect().contains(it->second)) << c.name << " " << k << "/" << i;
      }
    }
  }
}

TEST(ColumnLabels, OverlappingLabelsMoveApartOrHideAsAsked) {
  // Thin segments on top of each other: their labels would cover each other.
  const std::vector<Row> rows{{"A", {90, 2, 2, 2, 4}}, {"B", {60, 10, 10, 10, 10}}};
  for (const IntersectAction action : {IntersectAction::Shift, IntersectAction::Hide}) {
    CartesianChart chart = stackedColumns(rows, SeriesType::StackedColumn100);
    for (CartesianSeries& s : chart.series) s.dataLabel.intersectAction = action;
    const CartesianScene scene(chart, kLabelBounds, Theme::light(), nullptr);
    const auto spans = labelSpans(scene, 2);
    int inA = 0;
    for (const auto& [ref, span] : spans) inA += ref.second == 0;
    if (action == IntersectAction::Shift) EXPECT_EQ(inA, 5) << "every label of A shown";
    else EXPECT_LT(inA, 5) << "some labels of A hidden";
    for (const auto& [ref, span] : spans) EXPECT_TRUE(scene.plotRect().contains(span));
  }
}

TEST(CircularLabels, CollidingInsideLabelsMoveAsideAndAllShow) {
  struct Case {
    SeriesType type;
    QRectF bounds;
    IntersectAction action;
  };
  const std::vector<double> values{55, 31, 7.7, 3.7, 1.2, 1.4};
  for (const Case& c : {Case{SeriesType::Doughnut, kLabelBounds, IntersectAction::Shift},
                        Case{SeriesType::Pie, kLabelBounds, IntersectAction::Shift},
                        Case{SeriesType::Doughnut, QRectF(0, 0, 600, 420), IntersectAction::Shift},
                        Case{SeriesType::Pie, QRectF(0, 0, 320, 260), IntersectAction::Shift},
                        Case{SeriesType::Doughnut, kLabelBounds, IntersectAction::Hide}}) {
    CircularChart chart;
    CircularSeries s(c.type);
    s.bind(values).x([](const double&, int i) { return QString::number(i); }).y([](const double& v, int) { return v; });
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.intersectAction = c.action;
    chart.series.push_back(s);
    const CircularScene scene(chart, c.bounds, Theme::light(), nullptr);
    const auto& slices = scene.slices();
    int shown = 0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
      if (!slices[i].labelShown) continue;
      ++shown;
      EXPECT_TRUE(c.bounds.contains(slices[i].labelRect)) << i;
      for (std::size_t k = 0; k < i; ++k)
        if (slices[k].labelShown) {
          EXPECT_FALSE(slices[i].labelRect.intersects(slices[k].labelRect)) << i << " and " << k;
        }
    }
    if (c.action == IntersectAction::Shift) {
      EXPECT_EQ(shown, 6) << c.bounds.width();
      EXPECT_FALSE(slices[0].labelMovedOut) << "the large slices keep their labels on them";
      EXPECT_FALSE(slices[1].labelMovedOut);
    } else {
      EXPECT_LT(shown, 6);
    }
  }
}

// On a small pie a long inside label moves in along its slice, or out beside it, rather than reach off the pie,
// where its first letters would stand on the page in the slice's contrast colour.
TEST(CircularLabels, LongInsideLabelsOnASmallPieStayOnIt) {
  struct Use {
    const char* name;
    double value;
  };
  const std::vector<Use> uses{
      {"Sockets:870.0", 870}, {"Lighting:2400.0", 2400}, {"HVAC:1500.0", 1500}, {"Others:600.0", 600}};
  for (const QSizeF size : {QSizeF(260, 220), QSizeF(320, 260)}) {
    CircularChart chart;
    CircularSeries s(SeriesType::Pie);
    s.bind(uses)
        .x([](const Use& u, int) { return QString::fromLatin1(u.name); })
        .y([](const Use& u, int) { return u.value; })
        .label([](const Use& u, int) { return QString::fromLatin1(u.name); });
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    chart.series.push_back(s);
    const CircularScene scene(chart, QRectF(QPointF(), size), Theme::light(), nullptr);
    int movedIn = 0, movedOut = 0;
    for (const auto& slice : scene.slices()) {
      // A label moved out beside its slice has a connector to it instead; one in the way of
      // another on so small a pie is left out.
      movedOut += slice.labelShown && slice.labelMovedOut;
      if (!slice.labelShown || slice.labelMovedOut) continue;
      movedIn += QLineF(scene.centre() + slice.offset, slice.labelRect.center()).length() < slice.outer * 0.6 - 1;
      const QRectF r = slice.labelRect;
      // Within the box's padding of the edge: no letter off the pie.
      for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        EXPECT_LE(QLineF(scene.centre() + slice.offset, corner).length(), slice.outer + 2)
            << slice.label.toStdString() << " at " << size.width();
    }
    // Where none fits on its own slice even moved in (the smallest pie), they stand beside it.
    EXPECT_GT(movedIn + movedOut, 0) << "at " << size.width();
  }
}

// WCAG contrast of two opaque colours, measured here apart from the chart's own helper.
double wcagContrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every inside label of a pie over the chart palette reads at 4.5:1 or more against its own slice
// and stands wholly on it; a label that does not fit moves out beside its slice with a connector.
TEST(CircularLabels, InsideLabelsReadOnTheirOwnSliceOverThePalette) {
  const std::vector<QColor> palette{"#3366CC", "#DC3912", "#FF9900", "#109618", "#990099", "#3B3EAC", "#0099C6",
                                    "#DD4477", "#66AA00", "#B82E2E", "#316395", "#994499", "#22AA99", "#AAAA11",
                                    "#6633CC", "#E67300", "#8B0707", "#329262", "#5574A6"};
  struct Use {
    QString name;
    double value;
    QColor color;
  };
  // The dashboard's energy distribution, and every palette colour on a slice of its own.
  std::vector<Use> energy{{"Lighting", 448, palette[0]},
                          {"HVAC", 1500, palette[1]},
                          {"Sockets", 870, palette[2]},
                          {"Lifts", 310, palette[3]}};
  std::vector<Use> every;
  for (std::size_t i = 0; i < palette.size(); ++i)
    every.push_back({QStringLiteral("P%1").arg(i), 10.0 + i % 3, palette[i]});
  struct Case {
    const std::vector<Use>* uses;
    QSize size;
    int fontSize;
  };
  int inside = 0, movedOut = 0;
  for (const Case& k : {Case{&energy, {300, 220}, 8}, Case{&energy, {360, 260}, 8}, Case{&energy, {260, 200}, 12},
                        Case{&energy, {600, 420}, 12}, Case{&every, {600, 420}, 12}, Case{&every, {400, 300}, 8}}) {
    CircularChart chart;
    CircularSeries s(SeriesType::Pie);
    s.bind(*k.uses)
        .x([](const Use& u, int) { return u.name; })
        .y([](const Use& u, int) { return u.value; })
        .color([](const Use& u, int) { return u.color; })
        .label([](const Use& u, int) { return u.name + ":" + QString::number(u.value, 'f', 1); });
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = k.fontSize;
    chart.series.push_back(s);
    const QImage image = render(chart, k.size);
    const CircularScene scene(chart, QRectF(QPointF(), k.size), Theme::light(), nullptr);
    for (const auto& slice : scene.slices()) {
      if (!slice.labelShown) continue;
      const std::string what = slice.label.toStdString() + " at " + std::to_string(k.size.width());
      if (slice.labelMovedOut) {
        ++movedOut;
        continue;
      }
      ++inside;
      const QPointF c = scene.centre() + slice.offset;
      const QRectF r = slice.labelRect;
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 2; ++j) {
          const QPointF d = QPointF(r.left() + r.width() * i / 8, r.top() + r.height() * j / 2) - c;
          const double along = std::fmod(std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi - slice.start + 720, 360);
          ASSERT_LE(std::hypot(d.x(), d.y()), slice.outer) << what;
          ASSERT_LE(along, slice.sweep) << what << ": crosses into the next slice";
        }
      // The painted text: the pixel of the label farthest in contrast from the slice.
      double best = 1;
      for (int y = int(r.top()) + 1; y < int(r.bottom()); ++y)
        for (int x = int(r.left()) + 1; x < int(r.right()); ++x)
          best = std::max(best, wcagContrast(QColor(image.pixel(x, y)), slice.color));
      EXPECT_GE(best, 4.5) << what << " on " << slice.color.name().toStdString();
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_GT(movedOut, 0) << "a label too big for its slice moves out";
}

// A label's connector as the chart draws it: from the slice's edge over its elbow to its end.
QPainterPath connectorOf(const CircularScene::Slice& s, ConnectorType type) {
  QPainterPath path(s.edge);
  if (type == ConnectorType::Curve) {
    path.quadTo(s.elbow, s.end);
  } else {
    path.lineTo(s.elbow);
    path.lineTo(s.end);
  }
  return path;
}

// Whether two drawn lines cross or touch.
bool crosses(const QPainterPath& a, const QPainterPath& b) {
  const QPolygonF pa = a.toSubpathPolygons().value(0), pb = b.toSubpathPolygons().value(0);
  for (qsizetype i = 0; i + 1 < pa.size(); ++i)
    for (qsizetype j = 0; j + 1 < pb.size(); ++j)
      if (QLineF(pa[i], pa[i + 1]).intersects(QLineF(pb[j], pb[j + 1]), nullptr) == QLineF::BoundedIntersection)
        return true;
  return false;
}

// The slice a point lies in, more than a pixel inside; -1 for none.
int sliceAt(const CircularScene& scene, QPointF at) {
  const auto& slices = scene.slices();
  for (std::size_t k = 0; k < slices.size(); ++k) {
    const QPointF d = at - (scene.centre() + slices[k].offset);
    const double r = std::hypot(d.x(), d.y());
    const double along = std::fmod(std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi - slices[k].start + 720, 360);
    if (r < slices[k].outer - 1 && r > slices[k].inner + 1 && along < slices[k].sweep) return int(k);
  }
  return -1;
}

// The small pie of the annotation sample: white labels of size 10 that must not be moved. Each stays
// on its own slice, where the pie's box is painted into a page of either theme, and stays white.
TEST(CircularLabels, UnmovableWhiteLabelsOfASmallPieStayOnTheirSlices) {
  struct Network {
    QString label;
    double value;
    QColor color;
  };
  const std::vector<Network> networks{{"90%", 90, QColor(0x003F5C)},
                                      {"60%", 60, QColor(0xF27507)},
                                      {"51%", 51, QColor(0x593B54)},
                                      {"50%", 50, QColor(0xD94350)}};
  CircularChart pie;
  CircularSeries s(SeriesType::Pie);
  s.bind(networks)
      .x([](const Network& n, int) { return n.label; })
      .y([](const Network& n, int) { return n.value; })
      .color([](const Network& n, int) { return n.color; })
      .label([](const Network& n, int) { return n.label; });
  s.radius = "90%";
  s.animationDuration = 0;
  s.dataLabel.visible = true;
  s.dataLabel.textStyle.color = Qt::white;
  s.dataLabel.textStyle.fontSize = 10;
  s.dataLabel.intersectAction = IntersectAction::None;
  pie.series.push_back(s);
  const QRectF box(150, 100, 100, 100);
  const CircularScene scene(pie, box, Theme::light(), nullptr);
  for (const QColor& page : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    QPainter p(&image);
    paintChart(p, box, pie);
    p.end();
    int white[4] = {0, 0, 0, 0}, besidePie = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
      for (int x = int(box.left()); x < int(box.right()); ++x) {
        const QPointF at(x + 0.5, y + 0.5);
        // White text, blended at its edges with the slice: far lighter than any of the four.
        const bool isWhite = qGray(image.pixel(x, y)) >= 190;
        const int k = sliceAt(scene, at);
        if (k >= 0) white[k] += isWhite;
        else if (QLineF(scene.centre(), at).length() > scene.radius() + 2) besidePie += isWhite;
      }
    for (int k = 0; k < 4; ++k) {
      const auto& sl = scene.slices()[std::size_t(k)];
      EXPECT_TRUE(sl.labelShown && !sl.labelMovedOut) << k;
      EXPECT_EQ(sliceAt(scene, sl.labelRect.center()), k) << k;
      EXPECT_GT(white[k], 10) << "slice " << k << " on " << page.name().toStdString();
    }
    if (page != Qt::white) {
      EXPECT_EQ(besidePie, 0) << "no white box beside the pie";
    }
  }
}

// A label colour the client sets stays where it can be read, 2.5:1 or more (white on the
// annotation pie's orange); where it would vanish, on a pale slice or on a page of its own colour,
// the label takes the ink the chart gives labels there.
TEST(CircularLabels, AClientsLabelColourStaysWhereItReads) {
  struct Case {
    const char* name;
    LabelPosition position;
    QColor slice, page, expected;
  };
  const QColor white(Qt::white), black(Qt::black), darkPage(0x20, 0x20, 0x20);
  const Case cases[] = {
      {"inside, navy", LabelPosition::Inside, QColor(0x003F5C), white, white},
      {"inside, orange", LabelPosition::Inside, QColor(0xF27507), white, white},
      {"inside, cream", LabelPosition::Inside, QColor(0xFFF0DB), white, black},
      {"outside, light page", LabelPosition::Outside, QColor(0x003F5C), white, Theme::light().text},
      {"outside, dark page", LabelPosition::Outside, QColor(0x003F5C), darkPage, white},
  };
  const std::vector<double> values{1};
  for (const Case& c : cases) {
    CircularChart chart;
    CircularSeries s(SeriesType::Pie);
    s.bind(values)
        .x([](const double&, int) { return QString("Label"); })
        .y([](const double& v, int) { return v; })
        .label([](const double&, int) { return QString("Label text"); });
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.position = c.position;
    s.dataLabel.textStyle.color = white;
    chart.palette = {c.slice};
    chart.series.push_back(s);
    const CircularScene scene(chart, kLabelBounds, Theme::forBackground(c.page), nullptr);
    const QImage image = render(chart, kLabelBounds.size().toSize(), c.page);
    ASSERT_TRUE(scene.slices()[0].labelShown) << c.name;
    EXPECT_GT(count(image, c.expected, scene.slices()[0].labelRect.toAlignedRect(), 60), 15) << c.name;
  }
}

// The website funnel and the calorie pyramid of the samples, whose thin segments' labels do not fit
// them: every label stands wholly on its own segment in the luminance rule's ink, or beside the
// figure in the page's ink with a connector from its own segment to its side, clear of the
// figure and of the other labels.
TEST(FunnelLabels, EachLabelStandsOnItsOwnSegmentOrBesideItWithAConnector) {
  const std::vector<Pt> funnelPoints{{"Purchased ", 150},       {"Requested price list", 300},
                                     {"Downloaded trail", 600}, {"Visit download page", 1500},
                                     {"Watched demo", 2600},    {"Website visitors", 3000}};
  const std::vector<Pt> pyramidPoints{{"Walnuts", 654},     {"Almonds", 575},   {"Soybeans", 446},
                                      {"Black beans", 341}, {"Mushrooms", 296}, {"Avacado", 160}};
  const QColor darkPage(0x20, 0x20, 0x20);
  int beside = 0;
  for (const QSize size : {QSize(800, 600), QSize(420, 320), QSize(400, 180)})
    for (const QColor& page : {QColor(Qt::white), darkPage})
      for (const bool pyramid : {false, true}) {
        FunnelChart f;
        f.title.text = "Website conversion rate";
        f.series = over(FunnelSeries(), funnelPoints);
        f.series.neckWidth = f.series.neckHeight = "20%";
        PyramidChart p;
        p.title.text = "Comparison of calories";
        p.series = over(PyramidSeries(), pyramidPoints);
        p.series.height = "90%";
        f.series.animationDuration = p.series.animationDuration = 0;
        f.series.dataLabel.visible = p.series.dataLabel.visible = true;
        f.legend.visible = p.legend.visible = false;
        const Theme theme = Theme::forBackground(page);
        const QRectF bounds(QPointF(), size);
        const auto scene = pyramid ? std::make_unique<FunnelScene>(p, bounds, theme, nullptr)
                                   : std::make_unique<FunnelScene>(f, bounds, theme, nullptr);
        const QImage image = render(pyramid ? ChartDescription(p) : ChartDescription(f), size, page);
        saveArtefact(image, QString("funnel_labels_%1_%2_%3").arg(pyramid).arg(size.width()).arg(page.name().mid(1)));
        const auto& segs = scene->segments();
        for (std::size_t i = 0; i < segs.size(); ++i) {
          const auto& seg = segs[i];
          const std::string what = std::string(pyramid ? "pyramid " : "funnel ") + seg.label.toStdString() + " at " +
                                   std::to_string(size.width()) + " on " + page.name().toStdString();
          ASSERT_TRUE(seg.labelShown) << what;
          const QRectF r = seg.labelRect;
          for (std::size_t k = 0; k < i; ++k)
            EXPECT_FALSE(r.intersects(segs[k].labelRect)) << what << " and " << segs[k].label.toStdString();
          const QRectF in = r.adjusted(1, 1, -1, -1);
          const QPointF probes[] = {in.topLeft(),
                                    in.topRight(),
                                    in.bottomLeft(),
                                    in.bottomRight(),
                                    {in.center().x(), in.top()},
                                    {in.center().x(), in.bottom()}};
          int own = 0, onFigure = 0;
          for (const QPointF at : probes) {
            const auto hit = scene->hitPoint(at);
            own += hit && hit->point == seg.index;
            onFigure += hit.has_value();
          }
          QColor under = seg.color;
          if (own != int(std::size(probes))) {
            // Beside the figure: off every segment, its connector from its own segment's edge to
            // the middle of the label's near side, over no other segment.
            ++beside;
            under = page;
            EXPECT_EQ(onFigure, 0) << what << ": stands on the figure, yet not wholly on its own segment";
            const QPointF end(seg.edge.x() < r.left() ? r.left() : r.right(), r.center().y());
            EXPECT_TRUE(seg.edge.x() < r.left() || seg.edge.x() > r.right()) << what;
            EXPECT_GE(seg.edge.y(), seg.top) << what << ": the connector starts off its own segment";
            EXPECT_LE(seg.edge.y(), seg.bottom) << what << ": the connector starts off its own segment";
            const QPointF inward(seg.edge.x() < r.left() ? -1.5 : 1.5, 0);
            const auto start = scene->hitPoint(seg.edge + inward);
            EXPECT_TRUE(start && start->point == seg.index) << what << ": the connector starts off its own segment";
            for (int k = 2; k <= 20; ++k)
              EXPECT_FALSE(scene->hitPoint(seg.edge + (end - seg.edge) * (k / 20.0))) << what << ": over the figure";
            const QPoint half = (seg.edge + (end - seg.edge) * 0.5).toPoint();
            EXPECT_LT(count(image, page, QRect(half - QPoint(1, 1), QSize(3, 3)), 10), 9) << what << ": no connector";
          }
          // The text: the pixel farthest in contrast from what it stands on.
          double best = 1;
          for (int y = int(r.top()) + 1; y < int(r.bottom()); ++y)
            for (int x = int(r.left()) + 1; x < int(r.right()); ++x)
              best = std::max(best, wcagContrast(QColor(image.pixel(x, y)), under));
          EXPECT_GE(best, 4.5) << what << " on " << under.name().toStdString();
        }
      }
  EXPECT_GT(beside, 0) << "the thin segments' labels move out";
}

// Labels beside their slices, as the pie and doughnut samples and the dashboard's pie have them:
// every one shares the page's ink with the others, its plate (where it needs one) stays off the
// pie, and its connector runs over no slice, ends on its label's edge without running into its
// text, and crosses no other connector.
TEST(CircularLabels, LabelsBesideTheirSlicesShareOneInkAndKeepOffThePie) {
  struct Row {
    QString x;
    double y;
    QString radius;
  };
  struct Case {
    const char* name;
    SeriesType type;
    std::vector<Row> rows;
    LabelPosition position;
    ConnectorType connector;
    IntersectAction action;
    QString radius;
    double startAngle;
    std::optional<double> groupTo;
    int fontSize = 12;
    std::vector<QSize> sizes = {QSize(800, 600), QSize(420, 320)};
    QString explode = {};  // every slice pulled out by this much
  };
  const std::vector<Row> radii{{"Argentina", 505370, "45%"}, {"Belgium", 551500, "53.7%"},
                               {"Cuba", 312685, "59.6%"},    {"Dominican Republic", 350000, "72.5%"},
                               {"Egypt", 301000, "85.8%"},   {"Kazakhstan", 300000, "90.5%"},
                               {"Somalia", 357022, "95.6%"}};
  const std::vector<Row> spending{{"Food", 23, {}},   {"Loan due", 0, {}}, {"Medical", 23, {}}, {"Movies", 0, {}},
                                  {"Travel", 32, {}}, {"Savings", 7, {}},  {"Others", 15, {}}};
  const std::vector<Row> shares{{"Food\n15%", 15, {}},
                                {"Medical\n28%", 28, {}},
                                {"Travel\n15%", 15, {}},
                                {"Shopping\n17%", 17, {}},
                                {"Others\n25%", 25, {}}};
  const std::vector<Row> salts{{"55%", 55, {}},   {"31%", 31, {}},   {"7.7%", 7.7, {}},
                               {"3.7%", 3.7, {}}, {"1.2%", 1.2, {}}, {"1.4%", 1.4, {}}};
  // The dashboard's energy distribution in cards of a window from 800 x 600 down.
  const std::vector<Row> energy{
      {"Lighting:448.0", 448, {}}, {"HVAC:659.0", 659, {}}, {"Sockets:870.0", 870, {}}, {"Lifts:281.0", 281, {}}};
  // Thin neighbours at the bottom of an exploded pie: one's label stood on the next one's elbow.
  const std::vector<Row> expenses{{"8.49", 8.49, {}}, {"2.4", 2.4, {}},   {"4.44", 4.44, {}},
                                  {"3.11", 3.11, {}}, {"3.06", 3.06, {}}, {"78.4", 78.4, {}}};
  const Case cases[] = {
      {"various radius", SeriesType::Pie, radii, LabelPosition::Outside, ConnectorType::Line, IntersectAction::Shift,
       "80%", 100, std::nullopt},
      {"data labels", SeriesType::Pie, spending, LabelPosition::Outside, ConnectorType::Curve, IntersectAction::None,
       "55%", 0, std::nullopt},
      {"render mode", SeriesType::Pie, shares, LabelPosition::Outside, ConnectorType::Line, IntersectAction::Shift,
       "70%", 0, 7.0},
      {"doughnut", SeriesType::Doughnut, salts, LabelPosition::Inside, ConnectorType::Line, IntersectAction::Shift,
       "80%", 0, std::nullopt},
      {"dashboard",
       SeriesType::Pie,
       energy,
       LabelPosition::Inside,
       ConnectorType::Line,
       IntersectAction::Shift,
       "80%",
       0,
       std::nullopt,
       8,
       {QSize(300, 220), QSize(250, 190), QSize(200, 160)}},
      {"floating legend",
       SeriesType::Pie,
       expenses,
       LabelPosition::Outside,
       ConnectorType::Line,
       IntersectAction::Shift,
       "80%",
       120,
       std::nullopt,
       12,
       {QSize(800, 600), QSize(420, 320)},
       "3%"},
  };
  for (const Case& c : cases)
    for (const QSize size : c.sizes)
      for (const QColor& page : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
        CircularChart chart;
        CircularSeries s(c.type);
        s.bind(c.rows)
            .x([](const Row& r, int) { return r.x; })
            .y([](const Row& r, int) { return r.y; })
            .label([](const Row& r, int) { return r.x; });
        if (!c.rows.front().radius.isEmpty())
          s.data.radius = [rows = c.rows](int i) { return std::optional<QString>(rows[std::size_t(i)].radius); };
        s.radius = c.radius;
        s.startAngle = c.startAngle, s.endAngle = c.startAngle;
        s.groupTo = c.groupTo;
        s.explode = s.explodeAll = !c.explode.isEmpty();
        s.explodeOffset = c.explode;
        s.animationDuration = 0;
        s.dataLabel.visible = true;
        s.dataLabel.textStyle.fontSize = c.fontSize;
        s.dataLabel.position = c.position;
        s.dataLabel.connector.type = c.connector;
        s.dataLabel.intersectAction = c.action;
        chart.series.push_back(s);
        const Theme theme = Theme::forBackground(page);
        const CircularScene scene(chart, QRectF(QPointF(), size), theme, nullptr);
        const QImage image = render(chart, size, page);
        saveArtefact(image, QString("beside_%1_%2_%3").arg(&c - cases).arg(size.width()).arg(page.name().mid(1)));
        const QColor pure = page == Qt::white ? QColor(Qt::black) : QColor(Qt::white);
        int beside = 0;
        std::vector<QPainterPath> connectors;
        for (const auto& sl : scene.slices()) {
          const bool out = c.position == LabelPosition::Outside || sl.labelMovedOut;
          if (!sl.labelShown || !out) continue;
          ++beside;
          const std::string what = std::string(c.name) + " " + sl.label.toStdString() + " at " +
                                   std::to_string(size.width()) + " on " + page.name().toStdString();
          const QRect r = sl.labelRect.toAlignedRect();
          // Small text is mostly edges.
          EXPECT_GT(count(image, theme.text, r, c.fontSize < 10 ? 110 : 30), c.fontSize < 10 ? 0 : 5)
              << what << ": the page's ink";
          EXPECT_EQ(count(image, pure, r, 30), 0) << what << ": no second ink";
          // Off the pie: no corner of the box on a slice, nor the middles of its sides.
          const QRectF b = sl.labelRect;
          for (const QPointF at : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight(),
                                   QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()),
                                   QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y())})
            EXPECT_EQ(sliceAt(scene, at), -1) << what << ": the label stands on a slice";
          const QPainterPath path = connectorOf(sl, c.connector);
          for (int k = 1; k <= 100; ++k)
            ASSERT_EQ(sliceAt(scene, path.pointAtPercent(k / 100.0)), -1) << what << ": its connector crosses a slice";
          // It ends on the label's edge, and neither it nor another runs into the text.
          const double offEdge = std::min({std::abs(sl.end.x() - b.left()), std::abs(sl.end.x() - b.right()),
                                           std::abs(sl.end.y() - b.top()), std::abs(sl.end.y() - b.bottom())});
          EXPECT_TRUE(b.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sl.end) && offEdge <= 0.5)
              << what << ": ends off its edge";
          connectors.push_back(path);
          if (!sl.labelPlate) {
            EXPECT_EQ(count(image, sl.color, b.adjusted(2, 2, -2, -2).toAlignedRect(), 20), 0)
                << what << ": a connector is drawn over the text";
          }
        }
        for (std::size_t i = 0; i < connectors.size(); ++i) {
          for (std::size_t k = 0; k < i; ++k) {
            EXPECT_FALSE(crosses(connectors[i], connectors[k]))
                << c.name << " at " << size.width() << ": connectors " << i << " and " << k << " cross";
          }
          for (const auto& sl : scene.slices()) {
            if (!sl.labelShown) continue;
            for (int k = 1; k < 100; ++k)
              EXPECT_FALSE(sl.labelRect.adjusted(1, 1, -1, -1).contains(connectors[i].pointAtPercent(k / 100.0)))
                  << c.name << " at " << size.width() << ": a connector runs through " << sl.label.toStdString();
          }
        }
        EXPECT_GT(beside, 0) << c.name;
      }
}

// Funnel and pyramid labels take the pie's luminance rule: on each colour of the samples' palettes,
// inside on their own segment or outside on a plate of it, every label reads at 4.5:1 or more.
// Column labels on their segments and on plates take the ink that reads there, as pie labels do:
// every default palette colour and the colours the cartesian samples fill with (white read 2.2:1
// on orange and 3.7:1 on the default blue). A colour the client sets is kept as it is.
TEST(ColumnLabels, LabelsReadOnTheSamplesColoursAndAClientsColourIsKept) {
  QList<QColor> colours = defaultPalette();
  colours << QColor(0xFF9800) << QColor(0x00BDAE) << QColor(0xEDA200) << QColor(0x1A9DEB) << QColor(0x8CC640);
  std::vector<Pt> points;
  for (qsizetype i = 0; i < colours.size(); ++i) points.push_back({QStringLiteral("P%1").arg(i), 10});
  struct Case {
    const char* name;
    LabelAlignment alignment;
    std::optional<QColor> plate;  // unset: on the segment
    std::optional<QColor> text;   // the client's colour
  };
  const Case cases[] = {
      {"middle", LabelAlignment::Middle, {}, {}},
      {"auto", LabelAlignment::Auto, {}, {}},
      {"green plate", LabelAlignment::Middle, QColor(0x8CC640), {}},
      {"client's white", LabelAlignment::Middle, {}, QColor(Qt::white)},
  };
  const QSize size(700, 300);
  int labels = 0;
  for (const Case& c : cases) {
    CartesianChart chart;
    chart.primaryXAxis = Axis(AxisKind::Category);
    chart.primaryYAxis.minimum = 0;
    chart.primaryYAxis.maximum = 12;
    CartesianSeries s = over(CartesianSeries(SeriesType::Column), points);
    s.data.color = [&colours](int i) { return std::optional(colours[i]); };
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.alignment = c.alignment;
    s.dataLabel.color = c.plate;
    s.dataLabel.textStyle.color = c.text;
    chart.series.push_back(s);
    const CartesianScene scene(chart, QRectF(QPointF(), size), Theme::light(), nullptr);
    const QImage image = render(chart, size);
    const auto spans = labelSpans(scene, int(points.size()));
    for (qsizetype i = 0; i < colours.size(); ++i) {
      const auto it = spans.find({0, int(i)});
      ASSERT_NE(it, spans.end()) << c.name << " " << i;
      const QRectF& span = it->second;
      ASSERT_GT(span.top(), scene.yScale().toPx(10)) << c.name << ": the label stands on its column";
      const QColor under = c.plate.value_or(colours[i]);
      double best = 1;
      int kept = 0;
      for (int y = int(span.top()) + 1; y < int(span.bottom()); ++y)
        for (int x = int(span.center().x()) - 8; x <= int(span.center().x()) + 8; ++x) {
          best = std::max(best, wcagContrast(QColor(image.pixel(x, y)), under));
          kept += c.text && near(image.pixel(x, y), *c.text, 30);
        }
      ++labels;
      if (c.text) EXPECT_GT(kept, 10) << c.name << " on " << under.name().toStdString();
      else EXPECT_GE(best, 4.5) << c.name << " on " << under.name().toStdString();
    }
  }
  EXPECT_EQ(labels, 4 * colours.size());
}

TEST(FunnelLabels, EveryLabelReadsOnTheSamplesPalettes) {
  const QList<QColor> palettes[] = {
      defaultPalette(),
      {QColor(0xEEEEEE), QColor(0xFFF0DB), QColor(0xFFCD60), QColor(0x494CA2), QColor(0x00A8B5), QColor(0x74B49B),
       QColor(0xF8B195), QColor(0xF67280), QColor(0xC06C84), QColor(0x355C7D)}};
  int labels = 0;
  for (const auto& palette : palettes)
    for (const bool outside : {false, true})
      for (const bool pyramid : {false, true}) {
        std::vector<Pt> points;
        for (qsizetype i = 0; i < palette.size(); ++i) points.push_back({QStringLiteral("P%1").arg(i), 10});
        const auto dress = [&](auto s) {
          s.animationDuration = 0;
          s.dataLabel.visible = true;
          if (outside) {
            s.dataLabel.position = LabelPosition::Outside;
            s.dataLabel.useSeriesColor = true;
          }
          return s;
        };
        FunnelChart f;
        f.series = dress(over(FunnelSeries(), points));
        PyramidChart p;
        p.series = dress(over(PyramidSeries(), points));
        f.palette = p.palette = palette;
        const QSize size(500, 600);
        const ChartDescription d = pyramid ? ChartDescription(p) : ChartDescription(f);
        const auto scene = pyramid ? std::make_unique<FunnelScene>(p, QRectF(QPointF(), size), Theme::light(), nullptr)
                                   : std::make_unique<FunnelScene>(f, QRectF(QPointF(), size), Theme::light(), nullptr);
        const QImage image = render(d, size);
        for (const auto& seg : scene->segments()) {
          ASSERT_TRUE(seg.labelShown);
          const QColor under = outside ? seg.color : seg.under;
          const QRect r = seg.labelRect.toAlignedRect();
          double best = 1;
          for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x)
              best = std::max(best, wcagContrast(QColor(image.pixel(x, y)), under));
          ++labels;
          EXPECT_GE(best, 4.5) << (pyramid ? "pyramid " : "funnel ") << (outside ? "plate " : "inside ")
                               << under.name().toStdString();
        }
      }
  EXPECT_EQ(labels, 80);
}

TEST(AxisGrid, AHiddenAxisDrawsNoGridLines) {
  const std::vector<double> ys{0, 10, 20, 5};
  for (const bool visible : {true, false}) {
    CartesianChart c;
    c.primaryXAxis = Axis(AxisKind::Numeric);
    c.primaryXAxis.visible = visible;
    c.primaryXAxis.majorGridLines = {2, QColor(Qt::red)};
    c.primaryXAxis.interval = 1;
    c.primaryYAxis.visible = visible;
    c.primaryYAxis.majorGridLines = {2, QColor(Qt::blue)};
    CartesianSeries s(SeriesType::Line);
    s.bind(ys).x([](const double&, int i) { return double(i); }).y([](const double& v, int) { return v; });
    s.color = kGreen;
    s.animationDuration = 0;
    c.series.push_back(s);
    const QImage image = render(c);
    EXPECT_EQ(count(image, Qt::red) > 50, visible) << visible;
    EXPECT_EQ(count(image, Qt::blue) > 50, visible) << visible;
  }
}

TEST(Legibility, RadialBarLabelsOnTheirTrackReadInBothThemes) {
  const std::vector<double> values{10, 12, 20};
  for (const QColor& background : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
    CircularChart chart;
    CircularSeries s(SeriesType::RadialBar);
    s.bind(values).x([](const double&, int i) { return QString("Bar %1").arg(i); }).y([](const double& v, int) {
      return v;
    });
    s.maximumValue = 15;
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    chart.series.push_back(s);
    chart.palette = {QColor(0x20, 0x30, 0x90)};
    const CircularScene scene(chart, kLabelBounds, Theme::forBackground(background), nullptr);
    const QImage image = render(chart, kLabelBounds.size().toSize(), background);
    for (std::size_t i = 0; i < scene.slices().size(); ++i) {
      const auto& sl = scene.slices()[i];
      ASSERT_TRUE(sl.labelShown) << i;
      // On the pale track the text is dark; where the bar has come round past a full turn, light.
      const QColor text = sl.sweep >= 360 ? QColor(Qt::white) : QColor(Qt::black);
      EXPECT_GT(count(image, text, sl.labelRect.toAlignedRect(), 90), 4)
          << i << " on " << background.name().toStdString();
    }
  }
}

TEST(Legibility, CentreTextsAndLegendTextsContrastWithWhatTheyStandOn) {
  // A circular annotation's text without a colour of its own takes the theme's text colour.
  const std::vector<double> values{3, 4};
  for (const QColor& background : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
    CircularChart chart;
    CircularSeries s(SeriesType::Doughnut);
    s.bind(values).x([](const double&, int i) { return QString::number(i); }).y([](const double& v, int) { return v; });
    s.animationDuration = 0;
    chart.series.push_back(s);
    TextStyle bold;
    bold.fontSize = 20;
    bold.fontWeight = QFont::Bold;
    chart.annotations.push_back(textAnnotation("Goal", bold));
    const CircularScene scene(chart, kLabelBounds, Theme::forBackground(background), nullptr);
    const QImage image = render(chart, kLabelBounds.size().toSize(), background);
    const QRect centre(int(scene.centre().x()) - 30, int(scene.centre().y()) - 15, 60, 30);
    const QColor text = Theme::forBackground(background).text;
    EXPECT_GT(count(image, text, centre, 60), 10) << background.name().toStdString();
  }
  // A legend on a half-transparent dark fill over a light chart: dark text on the mid grey.
  const std::vector<Pt> pts{{"A", 1}, {"B", 2}};
  for (const QColor& background : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
    CartesianChart c;
    c.primaryXAxis = Axis(AxisKind::Category);
    CartesianSeries s = over(CartesianSeries(SeriesType::Column), pts);
    s.name = "Apples and pears";
    s.animationDuration = 0;
    c.series.push_back(s);
    c.legend.visible = true;
    c.legend.backgroundColor = QColor::fromRgba(0x7F212121);
    const CartesianScene scene(c, kLabelBounds, Theme::forBackground(background), nullptr);
    const QImage image = render(c, kLabelBounds.size().toSize(), background);
    const QColor text = background.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    EXPECT_GT(count(image, text, scene.legendRect().toAlignedRect(), 40), 10) << background.name().toStdString();
  }
}

TEST(Legibility, ImageFillsAreScaledSmoothly) {
  // A black and white checker of single pixels, magnified four times: smooth scaling blends
  // neighbours into greys, scaling by nearest pixel keeps only black and white.
  QImage checker(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) checker.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  QBrush brush(checker);
  brush.setTransform(QTransform::fromScale(4, 4));
  const std::vector<double> values{1};
  CircularChart chart;
  CircularSeries s(SeriesType::Pie);
  s.bind(values)
      .x([](const double&, int) { return QString("A"); })
      .y([](const double& v, int) { return v; })
      .shader([brush](const double&, int) { return brush; });
  s.animationDuration = 0;
  chart.series.push_back(s);
  const CircularScene scene(chart, kLabelBounds, Theme::light(), nullptr);
  const QImage image = render(chart, kLabelBounds.size().toSize(), Qt::white);
  const QRect inside(int(scene.centre().x()) - 30, int(scene.centre().y()) - 30, 60, 60);
  EXPECT_GT(count(image, QColor(128, 128, 128), inside, 90), 200);
}

TEST(EdgeLabels, EndLabelsStayWholeUnlessTheAxisHidesThem) {
  const std::vector<Pt> pts{{"Iceland", 1.13},  {"Algeria", 1.7},         {"Singapore", 1.82}, {"Malaysia", 1.37},
                            {"Moldova", -1.05}, {"American Samoa", -1.3}, {"Latvia", -1.1}};
  struct Case {
    EdgeLabelPlacement placement;
    AxisLabelIntersectAction action;
    QRectF bounds;
  };
  std::vector<Case> cases;
  for (int width = 300; width <= 900; width += 25) {
    cases.push_back({EdgeLabelPlacement::None, AxisLabelIntersectAction::Wrap, QRectF(0, 0, width, 300)});
    cases.push_back({EdgeLabelPlacement::None, AxisLabelIntersectAction::Hide, QRectF(0, 0, width, 300)});
  }
  cases.push_back({EdgeLabelPlacement::Shift, AxisLabelIntersectAction::Wrap, QRectF(0, 0, 400, 300)});
  cases.push_back({EdgeLabelPlacement::Hide, AxisLabelIntersectAction::Hide, QRectF(0, 0, 600, 300)});
  for (const Case& c : cases) {
    CartesianChart chart;
    chart.margin = QMarginsF(10, 10, 15, 10);
    chart.primaryXAxis = Axis(AxisKind::Category);
    chart.primaryXAxis.labelPlacement = LabelPlacement::OnTicks;
    chart.primaryXAxis.labelIntersectAction = c.action;
    chart.primaryXAxis.edgeLabelPlacement = c.placement;
    chart.primaryXAxis.crossesAt = -2;
    chart.primaryYAxis.minimum = -2, chart.primaryYAxis.maximum = 3;
    CartesianSeries s = over(CartesianSeries(SeriesType::Area), pts);
    s.animationDuration = 0;
    chart.series.push_back(s);
    const CartesianScene scene(chart, c.bounds, Theme::light(), nullptr);
    const auto& labels = scene.xScale().labels();
    // An axis that hides crowded labels first shows every second, third, ... name instead.
    if (c.action == AxisLabelIntersectAction::Hide) {
      ASSERT_GE(labels.size(), 2u);
    } else {
      ASSERT_EQ(labels.size(), pts.size());
    }
    const QRectF plot = scene.plotRect();
    for (const AxisLabel* end : {&labels.front(), &labels.back()}) {
      const std::string name = end->original.toStdString() + " in " + std::to_string(int(c.bounds.width()));
      const bool past = end->rect.left() < plot.left() - 0.5 || end->rect.right() > plot.right() + 0.5;
      switch (c.placement) {
        case EdgeLabelPlacement::None:
          // Hidden only where it would cover its neighbour and the axis hides such labels.
          if (c.action != AxisLabelIntersectAction::Hide) {
            EXPECT_TRUE(end->shown) << name;
          }
          if (end->shown) {
            EXPECT_TRUE(c.bounds.contains(end->rect)) << name;
          }
          break;
        case EdgeLabelPlacement::Shift:
          EXPECT_TRUE(end->shown) << name;
          EXPECT_FALSE(past) << name;
          break;
        default: EXPECT_FALSE(end->shown && past) << name;
      }
    }
  }
}

// Wrapped labels never overlap: where a single word is wider than its slot, the labels turn
// instead, and turned they stand apart across their slant.
TEST(EdgeLabels, WrappedLabelsThatStillOverlapTurn) {
  const std::vector<Pt> pts{{"Income", 4.7},  {"Sales", -1.1},   {"Development", -0.7}, {"Revenue", 1.2},
                            {"Balance", 4.1}, {"Expense", -0.4}, {"Tax", -0.8},         {"Net Profit", 2.9}};
  for (const double width : {420.0, 560.0, 1400.0}) {
    CartesianChart chart;
    chart.primaryXAxis = Axis(AxisKind::Category);
    chart.primaryXAxis.labelIntersectAction = AxisLabelIntersectAction::Wrap;
    CartesianSeries s = over(CartesianSeries(SeriesType::Column), pts);
    s.animationDuration = 0;
    chart.series.push_back(s);
    const CartesianScene scene(chart, QRectF(0, 0, width, 320), Theme::light(), nullptr);
    const auto& labels = scene.xScale().labels();
    ASSERT_EQ(labels.size(), pts.size()) << width;
    const bool turned = labels.front().angle != 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string name = labels[i].original.toStdString() + " at " + std::to_string(int(width));
      EXPECT_TRUE(labels[i].shown) << name;
      EXPECT_EQ(labels[i].angle != 0, turned) << name;
      if (i == 0) continue;
      const double apart = std::abs(labels[i].rect.center().x() - labels[i - 1].rect.center().x());
      if (turned) {
        EXPECT_GE(apart * std::sin(std::numbers::pi / 4), labels[i].originalSize.height()) << name;
      } else {
        EXPECT_FALSE(labels[i].rect.intersects(labels[i - 1].rect)) << name;
      }
    }
    // Wide enough, the names stand level, as written.
    if (width > 1000) {
      EXPECT_FALSE(turned);
    }
  }
}

// Nothing is cut at the plot's edges: the markers of a filled series on the first and last x are
// drawn whole, and a data label on the last x comes back inside the plot rather than running off
// the chart.
TEST(EdgeLabels, EndMarkersAndDataLabelsAreDrawnWhole) {
  const std::vector<Pt> pts{{"A", 1.1}, {"B", 1.7}, {"C", -1.05}, {"D", -1.3}};
  const QSize size(400, 300);
  for (const SeriesType type : {SeriesType::Area, SeriesType::StepArea, SeriesType::Line}) {
    CartesianChart chart;
    chart.margin = QMarginsF(10, 10, 15, 10);
    chart.primaryXAxis = Axis(AxisKind::Category);
    chart.primaryXAxis.labelPlacement = LabelPlacement::OnTicks;
    chart.primaryXAxis.majorGridLines.width = 0;
    chart.primaryYAxis.minimum = -2, chart.primaryYAxis.maximum = 3;
    chart.primaryYAxis.axisLine.width = 0;
    chart.primaryYAxis.majorTickLines.size = 0;
    CartesianSeries s = over(CartesianSeries(type), pts);
    s.animationDuration = 0;
    s.color = QColor(kBlue.red(), kBlue.green(), kBlue.blue(), 60);
    s.marker.visible = true;
    s.marker.borderColor = kRed;
    chart.series.push_back(s);
    const CartesianScene scene(chart, QRectF(QPointF(), size), Theme::light(), nullptr);
    const QRectF plot = scene.plotRect();
    const QImage image = render(chart, size);
    saveArtefact(image, QString("edge_markers_%1").arg(int(type)));
    const auto y = [&](double v) { return int(std::lround(scene.yScale().toPx(v))); };
    // The outer halves of the end markers, past the plot's left and right edges.
    const QRect leftHalf(int(plot.left()) - 6, y(1.1) - 6, 5, 13);
    const QRect rightHalf(int(std::ceil(plot.right())) + 1, y(-1.3) - 6, 5, 13);
    EXPECT_GT(count(image, kRed, leftHalf, 120), 4) << int(type);
    EXPECT_GT(count(image, kRed, rightHalf, 120), 4) << int(type);
    // The fill itself stays inside the plot.
    EXPECT_EQ(count(image, kBlue, QRect(0, 0, int(plot.left()) - 8, size.height()), 60), 0) << int(type);
  }

  struct Year {
    double x, y;
  };
  // 2011 lies past the axis' maximum: neither it nor its label is drawn.
  const std::vector<Year> years{{2006, 21.8}, {2007, 24.9}, {2008, 28.5}, {2009, 27.2}, {2010, 23.4}, {2011, 21.3}};
  for (const bool transposed : {false, true}) {
    CartesianChart chart;
    chart.isTransposed = transposed;
    chart.primaryXAxis.minimum = 2006, chart.primaryXAxis.maximum = 2010, chart.primaryXAxis.interval = 1;
    chart.primaryXAxis.edgeLabelPlacement = EdgeLabelPlacement::Shift;
    chart.primaryYAxis.minimum = 15, chart.primaryYAxis.maximum = 30;
    CartesianSeries s(SeriesType::Spline);
    s.animationDuration = 0;
    s.bind(years).x([](const Year& r, int) { return r.x; }).y([](const Year& r, int) { return r.y; });
    s.color = kGreen;
    s.dataLabel.visible = true;
    s.dataLabel.useSeriesColor = true;
    chart.series.push_back(s);
    const CartesianScene scene(chart, QRectF(QPointF(), size), Theme::light(), nullptr);
    const QRectF plot = scene.plotRect();
    const QImage image = render(chart, size);
    saveArtefact(image, QString("edge_datalabels_%1").arg(transposed));
    // Past the plot's end there is neither line nor label: the spline stops at the plot's edge
    // but for half its stroke.
    const QRect beyond = transposed ? QRect(0, 0, size.width(), int(plot.top()) - 2)
                                    : QRect(int(std::ceil(plot.right())) + 2, 0, size.width(), size.height());
    EXPECT_EQ(count(image, kGreen, beyond, 60), 0) << transposed;
    // And the last point's label is still drawn: its box holds the series colour.
    const double last = scene.xScale().toPx(2010);
    const QRect nearLast = transposed ? QRect(int(plot.left()), int(last), int(plot.width()), 30)
                                      : QRect(int(last) - 40, int(plot.top()), 40, int(plot.height()));
    EXPECT_GT(count(image, kGreen, nearLast, 60), 40) << transposed;
    for (double x = plot.left(); x <= plot.right(); x += 2)
      for (double y = plot.top(); y <= plot.bottom(); y += 2) {
        const auto hit = scene.hitDataLabel(QPointF(x, y));
        ASSERT_FALSE(hit && hit->pointIndex == 5) << "the label of a point past the axis, at " << x << "," << y;
      }
  }
}
