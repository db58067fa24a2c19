/*
 * Checks the legend of a cartesian chart by its pixels and by its layout. The pixel tests draw a
 * two-series chart to an image and build a CartesianScene from the same description; its
 * legendRect() then says where in that image to look. The scene has to be as large as the drawn
 * chart, or the searches look in the wrong place. Items are told apart by colour alone, blue for
 * series 0 and red for series 1. The other tests read the view's description or compare scene
 * rectangles without drawing.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

const std::vector<Pt> kPoints{{"Jan", 50}, {"Feb", 20}, {"Mar", 80}};

// Two named series, blue then red, with the legend shown.
CartesianChart legendChart() {
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.legend.visible = true;
  const QColor colors[] = {kBlue, kRed};
  const char* const names[] = {"First", "Second"};
  for (int i = 0; i < 2; ++i) {
    CartesianSeries s = over(CartesianSeries(SeriesType::Column), kPoints);
    s.name = names[i];
    s.color = colors[i];
    s.animationDuration = 0;
    c.series.push_back(s);
  }
  return c;
}

// The leftmost column of a colour inside a region; -1 when absent.
int leftmost(const QImage& image, const QColor& color, const QRect& region) {
  // Columns are the outer loop, so the first match is the leftmost one whatever its row. QRect's
  // right() and bottom() are the last pixels inside, hence <=; an empty region runs no loop and
  // gives -1.
  for (int x = region.left(); x <= region.right(); ++x)
    for (int y = region.top(); y <= region.bottom(); ++y)
      if (near(image.pixel(x, y), color, 30)) return x;
  return -1;
}

}  // namespace

TEST(CartesianLegend, FrameAndBackgroundSurroundTheItems) {
  CartesianChart c = legendChart();
  c.legend.backgroundColor = QColor::fromRgba(0x7F212121);
  c.legend.borderColor = QColor(255, 255, 255, 128);
  c.legend.borderWidth = 1;
  // An opaque ground makes the blends predictable. In green, the fill gives about 33 * 0.5 + 96 *
  // 0.5 = 64 (0x40) and the half-white frame about 255 * 0.5 + 96 * 0.5 = 176, next to 0xAF.
  const QColor ground(0x00, 0x60, 0x00);
  const QImage image = render(c, {400, 300}, ground);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRectF legend = scene.legendRect();
  ASSERT_FALSE(legend.isEmpty());
  // Half-white over the green ground on the frame; the dark half-transparent fill inside.
  const QColor frame(0x7F, 0xAF, 0x7F), fill(0x10, 0x40, 0x10);
  // The frame is 1 wide, so 0.5 from an edge is the middle of its stroke, while 2.5 from both
  // edges is already past it.
  EXPECT_TRUE(near(image, QPointF(legend.center().x(), legend.top() + 0.5), frame, 30));
  EXPECT_TRUE(near(image, QPointF(legend.left() + 0.5, legend.center().y()), frame, 30));
  EXPECT_TRUE(near(image, QPointF(legend.left() + 2.5, legend.top() + 2.5), fill, 30));
  // The icons stand inside the frame, clear of it.
  const QRect inner = legend.adjusted(2, 2, -2, -2).toRect();
  EXPECT_GT(count(image, kBlue, inner), 50);
  // Blue touching the frame would be found further left in the whole legend than in the inset
  // rectangle, and the two results would differ.
  EXPECT_EQ(leftmost(image, kBlue, legend.toRect()), leftmost(image, kBlue, inner));
  // Without a frame the same items take less room.
  CartesianScene bare(legendChart(), QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_LT(bare.legendRect().width(), legend.width());
}

TEST(CartesianLegend, RightToLeftMirrorsTheItemsAndTheTitle) {
  CartesianChart c = legendChart();
  c.title.text = "Title";
  c.title.alignment = Qt::AlignLeft;
  c.title.textStyle.color = kGreen;
  c.title.textStyle.fontSize = 20;
  const QRect top(0, 0, 400, 40);
  for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    c.direction = direction;
    const QImage image = render(c);
    CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const QRect legend = scene.legendRect().toRect();
    // Searching only the legend's rectangle keeps the blue and red columns of the plot out of the
    // result.
    const int blue = leftmost(image, kBlue, legend), red = leftmost(image, kRed, legend);
    ASSERT_GE(blue, 0);
    ASSERT_GE(red, 0);
    const int title = leftmost(image, kGreen, top);
    ASSERT_GE(title, 0);
    if (direction == Qt::LeftToRight) {
      EXPECT_LT(blue, red) << "the first item on the left";
      EXPECT_LT(title, 100) << "a left title on the left";
    } else {
      EXPECT_GT(blue, red) << "the first item on the right";
      EXPECT_GT(title, 250) << "a left title stands at the right";
      // Each icon after its text: the blue icon is the item's rightmost ink.
      EXPECT_GT(blue, legend.center().x());
    }
  }
}

TEST(CartesianLegend, ViewFollowsItsWidgetsDirection) {
  ChartView view;
  view.resize(400, 300);
  view.setLayoutDirection(Qt::RightToLeft);
  view.setChart(legendChart());
  const auto& d = std::get<CartesianChart>(view.chart());
  // legendChart() sets no direction, so this value can only have come from the widget.
  EXPECT_EQ(d.direction, Qt::RightToLeft);
  CartesianChart own = legendChart();
  own.direction = Qt::LeftToRight;
  view.setChart(own);
  EXPECT_EQ(std::get<CartesianChart>(view.chart()).direction, Qt::LeftToRight) << "a description's own direction wins";
}

TEST(CartesianLegend, ItemBuilderDrawsEachSeriesItemAndTapsStillToggle) {
  CartesianChart c = legendChart();
  std::vector<LegendItemDetails> asked;
  // The first function returns an item's size, the second paints the item into the rectangle it is
  // given. The first holds a reference to the list, which must outlive every layout that uses this
  // builder.
  c.legend.itemBuilder = LegendItemBuilder{
      [&](const LegendItemDetails& d) {
        asked.push_back(d);
        return QSizeF(90, 30);
      },
      [](QPainter& p, const QRectF& r, const LegendItemDetails& d) { p.fillRect(r.adjusted(0, 0, -60, 0), d.color); }};
  ChartView view;
  view.resize(400, 300);
  view.setChart(c);
  view.show();
  const QImage image = view.grab().toImage();
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRectF legend = scene.legendRect();
  // A lower bound, as an item may be measured more than once; only the first two requests are
  // compared.
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0].seriesIndex, 0);
  EXPECT_EQ(asked[1].seriesIndex, 1);
  EXPECT_EQ(asked[1].text, "Second");
  EXPECT_EQ(asked[1].pointIndex, -1);
  EXPECT_GE(legend.height(), 30);
  // An item 90 wide less 60 leaves a box of 30 by 30, about 900 pixels.
  EXPECT_GT(count(image, kRed, legend.toRect()), 500) << "the builder's box";
  // Past the first item's 90 and the padding, then 10 into the second item, which is inside its
  // box.
  const QPoint second(int(legend.left() + 90 + c.legend.itemPadding + 10), int(legend.center().y()));
  QTest::mouseClick(&view, Qt::LeftButton, {}, second);
  EXPECT_FALSE(view.isSeriesVisible(1));
  EXPECT_TRUE(view.isSeriesVisible(0));
}

TEST(CartesianLegend, NarrowWindowWrapsItemsOntoMoreLines) {
  CartesianChart c = legendChart();
  c.legend.overflowMode = LegendOverflow::Wrap;
  c.legend.backgroundColor = QColor(0x21, 0x21, 0x21);
  CartesianScene wide(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // Building the scene already lays out the legend, so the two widths can be compared without
  // drawing.
  CartesianScene narrow(c, QRectF(0, 0, 110, 300), Theme::light(), nullptr);
  // A second line nearly doubles the height; 1.6 leaves room for spacing that does not grow with
  // the lines.
  EXPECT_GT(narrow.legendRect().height(), wide.legendRect().height() * 1.6);
  EXPECT_LE(narrow.legendRect().width(), 110 - 20) << "inside the margins";
  EXPECT_EQ(narrow.legendScrollRange(), 0) << "wrapped, not scrolled";
}
