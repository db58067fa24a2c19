#pragma once

#include <QStringList>
#include <QTableView>

class QSortFilterProxyModel;

namespace ui {

// A table preset for report rows: fixed 50-pixel rows, horizontal lines, a tap on a header
// sorts that one column up or down by the cells' texts, no selection, editing or resizing by
// the user, scroll bars always shown. Columns are fitted to a bounded sample of rows once per
// change of the data, never on every paint or sort.
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 50;
  // Rows measured when the columns are fitted.
  static constexpr int kFitSampleRows = 100;
  // A fitted column is never wider than this; longer texts wrap.
  static constexpr int kMaxFittedWidth = 420;
  // Room added to a fitted column, so neighbouring texts do not touch.
  static constexpr int kColumnPadding = 16;
  // Header role that names a column, matched by setHiddenColumns.
  static constexpr int ColumnNameRole = Qt::UserRole + 1;

  explicit DataGrid(QWidget* parent = nullptr);

  // Shows `model` (not owned) through the grid's sorting layer; null detaches it.
  void setSourceModel(QAbstractItemModel* model);
  QAbstractItemModel* sourceModel() const;
  QSortFilterProxyModel* sortModel() const { return sorter_; }

  // Columns whose ColumnNameRole header is one of `names` are hidden.
  void setHiddenColumns(const QStringList& names);

 private:
  // Hides the named columns and fits the others to a bounded sample of rows.
  void fitColumns();

  QSortFilterProxyModel* sorter_;
  QStringList hidden_;
};

}  // namespace ui
