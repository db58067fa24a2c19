#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include "ui/data_grid.h"

namespace data_grid_test {

// A model of text cells with named columns.
std::unique_ptr<QStandardItemModel> table(const QStringList& names, const QList<QStringList>& rows) {
  auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(names.size()));
  for (int c = 0; c < names.size(); ++c) {
    model->setHeaderData(c, Qt::Horizontal, names[c], Qt::DisplayRole);
    model->setHeaderData(c, Qt::Horizontal, names[c], ui::DataGrid::ColumnNameRole);
  }
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < names.size(); ++c) model->setItem(r, c, new QStandardItem(rows[r].value(c)));
  return model;
}

QStringList column(const ui::DataGrid& grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid.model()->rowCount(); ++r) texts << grid.model()->index(r, c).data().toString();
  return texts;
}

void tapHeader(ui::DataGrid& grid, int section) {
  QHeaderView* header = grid.horizontalHeader();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

TEST(DataGridTest, IsAPresetReadOnlyTableWithFixedRows) {
  auto model = table({"a"}, {{"x"}, {"y"}});
  ui::DataGrid grid;
  grid.setSourceModel(model.get());
  EXPECT_EQ(grid.rowHeight(0), ui::DataGrid::kRowHeight);
  EXPECT_EQ(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(grid.selectionMode(), QAbstractItemView::NoSelection);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(grid.showGrid());  // rows are parted by the delegate's horizontal lines only
  EXPECT_EQ(column(grid, 0), (QStringList{"x", "y"}));  // unsorted until a header is tapped
}

TEST(DataGridTest, HeaderTapsSortOneColumnByTextUpThenDown) {
  auto model = table({"name", "usage"}, {{"b", "9"}, {"a", "10"}, {"c", "100"}});
  ui::DataGrid grid;
  grid.setSourceModel(model.get());
  grid.resize(400, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  tapHeader(grid, 1);
  EXPECT_EQ(column(grid, 1), (QStringList{"10", "100", "9"}));  // by text, not by number
  EXPECT_EQ(column(grid, 0), (QStringList{"a", "c", "b"}));     // whole rows move
  tapHeader(grid, 1);
  EXPECT_EQ(column(grid, 1), (QStringList{"9", "100", "10"}));
  tapHeader(grid, 0);
  EXPECT_EQ(column(grid, 0), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 0);
}

TEST(DataGridTest, HidesNamedColumnsAcrossNewData) {
  auto model = table({"device_id", "device_name"}, {{"17", "Pump"}});
  ui::DataGrid grid;
  grid.setHiddenColumns({"device_id"});
  grid.setSourceModel(model.get());
  EXPECT_TRUE(grid.isColumnHidden(0));
  EXPECT_FALSE(grid.isColumnHidden(1));

  // New columns after a reset: the rule holds by name, not by position.
  auto other = table({"device_name", "device_id"}, {{"Fan", "3"}});
  grid.setSourceModel(other.get());
  EXPECT_FALSE(grid.isColumnHidden(0));
  EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST(DataGridTest, FitsColumnsToABoundedSampleOfRows) {
  const QString wide(60, u'W');
  QList<QStringList> rows(1000, QStringList{"k", "k"});
  rows[0][0] = wide;    // inside the sample: the column grows
  rows[900][1] = wide;  // beyond it: never measured
  auto model = table({"a", "b"}, rows);
  ui::DataGrid grid;
  grid.setSourceModel(model.get());
  EXPECT_GT(grid.columnWidth(0), 3 * grid.columnWidth(1));
  EXPECT_LE(grid.columnWidth(0), ui::DataGrid::kMaxFittedWidth);

  // A sort is no change of the data: the widths stay.
  const int before = grid.columnWidth(1);
  grid.sortByColumn(1, Qt::AscendingOrder);
  EXPECT_EQ(column(grid, 1).first(), wide);
  EXPECT_EQ(grid.columnWidth(1), before);
}

}  // namespace data_grid_test
