#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ui/lazy_item_grid.h"

namespace lazy_item_grid_test {

// An item that says it is 50 high and counts the items alive.
class CountedItem : public QWidget {
 public:
  explicit CountedItem(int* alive) : alive_(alive) { ++*alive_; }
  ~CountedItem() override { --*alive_; }
  QSize sizeHint() const override { return {80, 50}; }

 private:
  int* alive_;
};

int columnsFor(int width) { return width >= 1024 ? 2 : 1; }

// The columns follow the width; the spacing and the fixed height place the cells.
TEST(LazyItemGrid, ColumnsFollowTheWidthWithTheGivenSpacingAndFixedHeight) {
  int alive = 0;
  ui::LazyItemGrid grid;
  grid.setSpacing(4);
  grid.setItemHeight(120);
  grid.setColumnsForWidth(columnsFor);
  grid.resize(1023, 500);
  grid.show();
  grid.setItems(40, 7, [&](int) { return new CountedItem(&alive); });
  EXPECT_EQ(grid.columns(), 1) << "the columns come from the width, not the 7 asked";
  ASSERT_TRUE(grid.itemAt(1));
  EXPECT_EQ(grid.itemAt(1)->y(), 124);
  EXPECT_EQ(grid.itemAt(1)->height(), 120) << "the fixed height, not the hint's 50";
  EXPECT_LT(alive, 10);

  grid.verticalScrollBar()->setValue(30 * 124);
  EXPECT_FALSE(grid.itemAt(0)) << "items that left the view are deleted";

  grid.resize(1024, 500);
  EXPECT_EQ(grid.columns(), 2);
  grid.verticalScrollBar()->setValue(0);
  ASSERT_TRUE(grid.itemAt(0) && grid.itemAt(1));
  EXPECT_EQ(grid.itemAt(1)->x() - grid.itemAt(0)->geometry().right() - 1, 4);
  EXPECT_EQ(grid.itemAt(0)->x() + grid.itemAt(0)->width() + 4 + grid.itemAt(1)->width(), grid.viewport()->width());
  EXPECT_EQ(grid.verticalScrollBar()->maximum() + grid.viewport()->height(), 20 * 124 - 4);

  grid.setLayoutDirection(Qt::RightToLeft);
  EXPECT_EQ(grid.itemAt(0)->geometry().right(), grid.viewport()->width() - 1) << "the first column at the right";
}

// Kept items live until the next setItems, whatever the scrolling.
TEST(LazyItemGrid, KeptItemsStayWhenTheyLeaveTheView) {
  int alive = 0;
  ui::LazyItemGrid grid;
  grid.setKeepMadeItems(true);
  grid.resize(400, 300);
  grid.show();
  grid.setItems(100, 1, [&](int) { return new CountedItem(&alive); });
  const int firstScreen = alive;
  QWidget* first = grid.itemAt(0);
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  EXPECT_EQ(grid.itemAt(0), first);
  EXPECT_EQ(alive, int(grid.items().size()));
  EXPECT_GT(alive, firstScreen);
  EXPECT_TRUE(grid.itemAt(99));
  EXPECT_FALSE(grid.itemAt(50)) << "rows scrolled past without a stop were never in view";

  grid.setItems(3, 1, [&](int) { return new CountedItem(&alive); });
  EXPECT_EQ(alive, 3);

  grid.setItems(0, 1, nullptr);
  grid.setSpacing(0);
  EXPECT_EQ(alive, 0) << "an empty grid without spacing lays out without dividing by zero";
}

// Two notches up at the top pull; scrolling down in between starts over.
TEST(LazyItemGrid, TheWheelPastTheTopPulls) {
  int alive = 0;
  ui::LazyItemGrid grid;
  grid.resize(400, 300);
  grid.show();
  grid.setItems(20, 1, [&](int) { return new CountedItem(&alive); });
  int pulls = 0;
  QObject::connect(&grid, &ui::LazyItemGrid::pulledPastTop, [&] { ++pulls; });
  const auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(50, 50), grid.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &event);
  };
  wheel(120);
  wheel(-120);
  grid.verticalScrollBar()->setValue(0);
  wheel(120);
  EXPECT_EQ(pulls, 0);
  wheel(120);
  EXPECT_EQ(pulls, 1);
  grid.verticalScrollBar()->setValue(200);
  wheel(120);
  wheel(120);
  EXPECT_EQ(pulls, 1) << "not at the top";
}

// A card as the views make them: it takes its presses and counts a release after its own press as
// a tap, and holds a button of its own.
class TappedItem : public QWidget {
 public:
  TappedItem() : button(new QPushButton(QStringLiteral("Go"), this)) {
    button->setGeometry(10, 60, 60, 30);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
  }
  QSize sizeHint() const override { return {200, 100}; }
  QPushButton* button;
  int taps = 0;
  int clicks = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { pressed_ = true; }
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {
    taps += pressed_;
    pressed_ = false;
  }

 private:
  bool pressed_ = false;
};

// Pixels of the highlight colour along the top of the view: the refresh indicator.
int highlightPixels(ui::LazyItemGrid& grid) {
  const QImage image = grid.grab(QRect(0, 0, grid.width(), 60)).toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }
  return count;
}

// A drag down from the top past the threshold pulls once, on release; shorter drags, drags on
// a button, drags that went sideways first (a card's swipe) and drags while scrolled down do not;
// plain clicks still reach the card and button.
TEST(LazyItemGrid, ADragDownFromTheTopPullsAndClicksStillClick) {
  struct Case {
    const char* what;
    bool onButton;
    int scrolled;
    int drag;
    int pulls, taps, clicks;
    int sidewaysFirst = 0;
  };
  const Case cases[] = {
      {"long drag on the card", false, 0, 100, 1, 0, 0},
      {"short drag on the card", false, 0, 40, 0, 0, 0},
      {"click on the card", false, 0, 0, 0, 1, 0},
      {"click on the button", true, 0, 0, 0, 0, 1},
      {"long drag from the button", true, 0, 100, 0, 0, 0},
      {"long drag scrolled down", false, 30, 100, 0, 1, 0},
      {"sideways, then a long drag down", false, 0, 100, 0, 1, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::LazyItemGrid grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Highlight, Qt::red);
    grid.setPalette(palette);
    grid.resize(400, 300);
    grid.show();
    grid.setItems(20, 1, [](int) { return new TappedItem; });
    int pulls = 0;
    QObject::connect(&grid, &ui::LazyItemGrid::pulledPastTop, [&] { ++pulls; });
    grid.verticalScrollBar()->setValue(c.scrolled);
    auto* item = static_cast<TappedItem*>(grid.itemAt(1));
    ASSERT_TRUE(item);
    QWidget* target = c.onButton ? static_cast<QWidget*>(item->button) : item;
    const QPoint start = c.onButton ? QPoint(20, 10) : QPoint(150, 20);
    QTest::mousePress(target, Qt::LeftButton, {}, start);
    if (c.sidewaysFirst) QTest::mouseMove(target, start + QPoint(c.sidewaysFirst, 0));
    QTest::mouseMove(target, start + QPoint(2, c.drag / 2));
    const int halfway = highlightPixels(grid);
    QTest::mouseMove(target, start + QPoint(3, c.drag));
    const int full = highlightPixels(grid);
    QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(3, c.drag));
    EXPECT_EQ(pulls, c.pulls);
    EXPECT_EQ(item->taps, c.taps);
    EXPECT_EQ(item->clicks, c.clicks);
    const bool pulling = c.drag > 0 && !c.onButton && c.scrolled == 0 && !c.sidewaysFirst;
    EXPECT_EQ(full > 0, pulling) << "the indicator shows while pulling";
    if (pulling) {
      EXPECT_GT(full, halfway) << "and grows with the pull";
    }
    EXPECT_EQ(highlightPixels(grid), 0) << "and leaves on release";
  }
}

}  // namespace lazy_item_grid_test
