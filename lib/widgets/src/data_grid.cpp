#include "ui/data_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>
#include <vector>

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

// Orders rows as the stock proxy does, by each cell's text, but reads the sorted column's texts
// once per sort instead of twice per comparison: a comparison through the source's data() builds
// two variants and costs far more than comparing two rows' places among the texts.
class DataGridSortModel : public QSortFilterProxyModel {
 public:
  explicit DataGridSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    connect(this, &QSortFilterProxyModel::sortRoleChanged, this, &DataGridSortModel::forget);
    connect(this, &QSortFilterProxyModel::sortCaseSensitivityChanged, this, &DataGridSortModel::forget);
    connect(this, &QSortFilterProxyModel::sortLocaleAwareChanged, this, &DataGridSortModel::forget);
  }

  void setSourceModel(QAbstractItemModel* model) override {
    for (const QMetaObject::Connection& c : watches_) disconnect(c);
    watches_.clear();
    forgetBeforeFullSort();
    // Connected before the proxy's own handlers, so the texts are forgotten before any change
    // is sorted in.
    if (model) {
      const auto watch = [&](auto signal) {
        watches_.push_back(connect(model, signal, this, &DataGridSortModel::forget));
      };
      // After these the proxy sorts all rows again, if it sorts at all.
      const auto watchAll = [&](auto signal) {
        watches_.push_back(connect(model, signal, this, &DataGridSortModel::forgetBeforeFullSort));
      };
      watch(&QAbstractItemModel::dataChanged);
      watchAll(&QAbstractItemModel::layoutChanged);
      watchAll(&QAbstractItemModel::modelReset);
      watch(&QAbstractItemModel::rowsInserted);
      watch(&QAbstractItemModel::rowsRemoved);
      watch(&QAbstractItemModel::rowsMoved);
      watch(&QAbstractItemModel::columnsInserted);
      watch(&QAbstractItemModel::columnsRemoved);
      watch(&QAbstractItemModel::columnsMoved);
      watch(&QObject::destroyed);
    }
    QSortFilterProxyModel::setSourceModel(model);
  }

  void sort(int column, Qt::SortOrder order) override {
    fullSort_ = true;
    QSortFilterProxyModel::sort(column, order);
    fullSort_ = false;
  }

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const int column = left.column();
    if (column != right.column() || left.parent().isValid() || right.parent().isValid())
      return QSortFilterProxyModel::lessThan(left, right);
    if (column != column_) {
      // A sort of all rows reads the column at once. Otherwise a few comparisons (a changed row
      // sorted in) go through the source; reading the whole column pays once a sort compares
      // about half as many times as there are rows.
      const int rows = sourceModel()->rowCount();
      if (!fullSort_ && ++uncached_ < std::max(16, rows / 2)) return QSortFilterProxyModel::lessThan(left, right);
      readColumn(column, rows);
    }
    if (ranks_.empty()) return QSortFilterProxyModel::lessThan(left, right);
    return ranks_[std::size_t(left.row())] < ranks_[std::size_t(right.row())];
  }

 private:
  // A cell without data: after every text, as the stock comparison puts it.
  static constexpr int kNoText = std::numeric_limits<int>::max();

  // Each row's place among the column's texts (equal texts, equal places), in the stock
  // comparison's order; none where a cell holds something other than a text, which that
  // comparison orders by its own type. The texts are sorted once here, mostly on their first
  // units packed into one number; the proxy's sort then compares places.
  void readColumn(int column, int rows) const {
    forget();
    column_ = column;
    const QAbstractItemModel* model = sourceModel();
    const int role = sortRole();
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    std::vector<std::pair<quint64, int>> order;  // first four UTF-16 units (the first highest), row
    order.reserve(std::size_t(rows));
    std::vector<int> ranks(std::size_t(rows), kNoText);
    for (int r = 0; r < rows; ++r) {
      const QVariant v = model->data(model->index(r, column), role);
      if (v.userType() == QMetaType::UnknownType) continue;
      if (v.userType() != QMetaType::QString) return;
      // Read through a const reference: a write access would copy the shared text.
      const QString& text = texts[std::size_t(r)] = v.toString();
      quint64 prefix = 0;
      for (qsizetype i = 0; i < 4; ++i) prefix = prefix << 16 | (i < text.size() ? text[i].unicode() : 0);
      order.emplace_back(prefix, r);
    }
    const bool localeAware = isSortLocaleAware();
    const Qt::CaseSensitivity cs = sortCaseSensitivity();
    const bool byUnits = !localeAware && cs == Qt::CaseSensitive;
    const auto less = [&](const std::pair<quint64, int>& a, const std::pair<quint64, int>& b) {
      if (byUnits && a.first != b.first) return a.first < b.first;
      const QString& x = texts[std::size_t(a.second)];
      const QString& y = texts[std::size_t(b.second)];
      return localeAware ? x.localeAwareCompare(y) < 0 : x.compare(y, cs) < 0;
    };
    int rank = -1;
    // Places a sorted stretch of rows after those placed before it, whose texts all come first.
    const auto place = [&](auto from, auto to) {
      for (auto it = from; it != to; ++it) {
        if (it == from || less(*(it - 1), *it)) ++rank;
        ranks[std::size_t(it->second)] = rank;
      }
    };
    if (!byUnits) {
      std::sort(order.begin(), order.end(), less);
      place(order.begin(), order.end());
    } else {
      // Sorted as numbers first; only rows whose first units match compare their texts, and a
      // stretch of one repeated text (a column of few values) costs one comparison a row.
      std::sort(order.begin(), order.end());
      for (auto run = order.begin(); run != order.end();) {
        const auto end = std::find_if(run, order.end(), [&](const auto& p) { return p.first != run->first; });
        const QString& first = texts[std::size_t(run->second)];
        if (std::all_of(run + 1, end, [&](const auto& p) { return texts[std::size_t(p.second)] == first; })) {
          ++rank;
          for (auto it = run; it != end; ++it) ranks[std::size_t(it->second)] = rank;
        } else {
          std::sort(run, end, less);
          place(run, end);
        }
        run = end;
      }
    }
    ranks_ = std::move(ranks);
  }

  void forget() const {
    ranks_.clear();
    column_ = -1;
    uncached_ = 0;
    fullSort_ = false;
  }

  void forgetBeforeFullSort() const {
    forget();
    fullSort_ = true;
  }

  mutable std::vector<int> ranks_;  // by source row, of column_; empty where it is not all texts
  mutable int column_ = -1;         // the column last read
  mutable int uncached_ = 0;        // comparisons through the source since the texts were last read
  mutable bool fullSort_ = false;   // the next comparisons sort all rows
  std::vector<QMetaObject::Connection> watches_;
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), sorter_(new DataGridSortModel(this)) {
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
