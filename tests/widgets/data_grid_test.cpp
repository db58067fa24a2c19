#include <gtest/gtest.h>

#include <functional>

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
  EXPECT_FALSE(grid.showGrid());                        // rows are parted by the delegate's horizontal lines only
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

namespace data_grid_test {

// The grid's rows, as the second column's texts (each row's own tag), top to bottom.
QStringList tags(const QAbstractItemModel& model) {
  QStringList out;
  for (int r = 0; r < model.rowCount(); ++r) out << model.index(r, 1).data().toString();
  return out;
}

// Texts of one column, each with a tag of its own; a null text leaves its cell without data.
// Repeated so that a sort compares many more times than there are rows.
std::unique_ptr<QStandardItemModel> tagged(const QStringList& texts, int copies) {
  auto model = std::make_unique<QStandardItemModel>(int(texts.size()) * copies, 2);
  for (int k = 0; k < copies; ++k)
    for (int i = 0; i < texts.size(); ++i) {
      const int r = k * int(texts.size()) + i;
      if (!texts[i].isNull()) model->setItem(r, 0, new QStandardItem(texts[i]));
      model->setItem(r, 1, new QStandardItem(QString::number(r)));
    }
  return model;
}

// The grid orders rows exactly as the stock proxy orders them by the cells' texts: ties keep
// their order, cells without data go last, digits are texts, in either direction and case mode.
TEST(DataGridTest, SortsAsTheStockProxyDoesByText) {
  struct Case {
    const char* name;
    QStringList texts;
  };
  const QString none;  // a cell without data
  const std::vector<Case> cases{
      {"ties", {"b", "a", "b", "a", "c", "b"}},
      {"empty and missing cells", {"x", "", none, "a", "", none, "b"}},
      {"mixed case", {"apple", "Apple", "APPLE", "banana", "Banana", "aPPLE", "b"}},
      {"digits as text", {"10", "9", "100", "010", "9.5", "-1", "1e3", " 7", "10 kWh", "9 kWh"}},
      {"long shared prefixes", {"Device 10", "Device 1", "Device 100", "Device", "Devic", "Device 2", "Device 10"}},
      {"beyond the first units", {"abcdX", "abcdA", "abcd", "abcdx", QString("abc") + QChar(u'\0'), "abc"}},
      {"outside the basic plane", {"\U0001F600", "\uFF21", "z", "\u00E9", "e", "\u0301e"}},
  };
  for (const Case& c : cases) {
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
      for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(testing::Message() << c.name << (cs == Qt::CaseSensitive ? ", case sensitive" : ", any case")
                                        << (order == Qt::AscendingOrder ? ", up" : ", down"));
        auto model = tagged(c.texts, 12);
        QSortFilterProxyModel stock;
        stock.setSortCaseSensitivity(cs);
        stock.setSourceModel(model.get());
        stock.sort(0, order);
        ui::DataGrid grid;
        grid.sortModel()->setSortCaseSensitivity(cs);
        grid.setSourceModel(model.get());
        grid.sortByColumn(0, order);
        EXPECT_EQ(tags(*grid.model()), tags(stock));
      }
    }
  }
}

// A change of the data after a sort is sorted in by the new texts, never by texts read before.
TEST(DataGridTest, SortedGridFollowsChangedTexts) {
  auto model = tagged({"m", "c", "x", "a", "q"}, 10);
  ui::DataGrid grid;
  grid.setSourceModel(model.get());
  grid.sortByColumn(0, Qt::AscendingOrder);
  QSortFilterProxyModel stock;
  stock.setSourceModel(model.get());
  stock.sort(0, Qt::AscendingOrder);
  ASSERT_EQ(tags(*grid.model()), tags(stock));

  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps{
      {"one cell", [&] { model->item(7, 0)->setText("0 first"); }},
      {"many cells",
       [&] {
         for (int r = 0; r < model->rowCount(); r += 3) model->item(r, 0)->setText(QString("k%1").arg(r % 7));
       }},
      {"rows inserted",
       [&] {
         for (int k = 0; k < 30; ++k)
           model->insertRow(k,
                            {new QStandardItem(QString("n%1").arg(k % 4)), new QStandardItem(QString("new%1").arg(k))});
       }},
      {"rows removed", [&] { model->removeRows(5, 20); }},
      {"a new model",
       [&] {
         auto other = tagged({"z", "y", "x", "w"}, 10);
         model.swap(other);
         grid.setSourceModel(model.get());
         stock.setSourceModel(model.get());
         grid.sortByColumn(0, Qt::DescendingOrder);
         stock.sort(0, Qt::DescendingOrder);
       }},
      {"a new model, kept sorted",
       [&] {
         auto other = tagged({"d", "b", "d", "a", "c"}, 10);
         model.swap(other);
         grid.setSourceModel(model.get());
         stock.setSourceModel(model.get());
       }},
      {"the source reordered", [&] { model->sort(1, Qt::DescendingOrder); }},
      {"the case mode",
       [&] {
         model->item(0, 0)->setText("W");
         grid.sortModel()->setSortCaseSensitivity(Qt::CaseInsensitive);
         stock.setSortCaseSensitivity(Qt::CaseInsensitive);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(tags(*grid.model()), tags(stock));
  }
}

}  // namespace data_grid_test
