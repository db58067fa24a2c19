#include <QCoreApplication>
#include <QScrollBar>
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
    QWheelEvent event(QPointF(50, 50), grid.viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta), Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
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

}  // namespace lazy_item_grid_test
