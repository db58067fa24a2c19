#include "ui/data_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Draws each cell as usual plus a line along its bottom, so rows are parted by horizontal
// lines only.
class DataGridRowLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The cell keeps to the grid's edge, but its text is laid out in its own direction, so a
    // Latin value keeps its word order in a right-to-left grid.
    option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
    option->direction = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QColor line = option.palette.color(QPalette::Mid);
    painter->save();
    painter->setPen(QPen(line, 0));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), sorter_(new QSortFilterProxyModel(this)) {
  setObjectName(QStringLiteral("dataGrid"));
  sorter_->setSortRole(Qt::DisplayRole);
  sorter_->setDynamicSortFilter(true);
  setItemDelegate(new DataGridRowLineDelegate(this));
  setShowGrid(false);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setResizeContentsPrecision(kFitSampleRows);

  QHeaderView* columns = horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setResizeContentsPrecision(kFitSampleRows);
  columns->setHighlightSections(false);
  columns->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  columns->setSectionsClickable(true);
  // No column is sorted until a header is tapped.
  columns->setSortIndicator(-1, Qt::AscendingOrder);
  setSortingEnabled(true);
  QTableView::setModel(sorter_);
  connect(sorter_, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumns);
  connect(sorter_, &QAbstractItemModel::rowsInserted, this, &DataGrid::fitColumns);
  connect(sorter_, &QAbstractItemModel::columnsInserted, this, &DataGrid::fitColumns);
}

void DataGrid::setSourceModel(QAbstractItemModel* model) {
  sorter_->setSourceModel(model);
  fitColumns();
}

QAbstractItemModel* DataGrid::sourceModel() const { return sorter_->sourceModel(); }

void DataGrid::setHiddenColumns(const QStringList& names) {
  hidden_ = names;
  fitColumns();
}

void DataGrid::fitColumns() {
  const int count = sorter_->columnCount();
  for (int column = 0; column < count; ++column) {
    const QString name = sorter_->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
    const bool hide = hidden_.contains(name);
    setColumnHidden(column, hide);
    if (hide) continue;
    // Measures at most kFitSampleRows rows (the header's precision), not the whole column.
    resizeColumnToContents(column);
    setColumnWidth(column, qMin(columnWidth(column) + kColumnPadding, kMaxFittedWidth));
  }
}

}  // namespace ui
