#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <boxstore/value.h>

// The day's rows as a table: one column per key of the first row, in key order, headed by the
// key in title case; a cell shows its row's value at that position as text, a row shorter than
// the first gets empty cells. Sorting a column compares the texts of the values under its key.
class OperatorDataGridSource : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The role whose text a sort compares.
  static constexpr int kSortRole = Qt::UserRole + 1;

  explicit OperatorDataGridSource(QObject* parent = nullptr);

  // The rows after the search filter; the columns come from `allRows`' first row.
  void setRows(const QList<boxstore::Map>& allRows, QList<boxstore::Map> tableRows);
  const QList<boxstore::Map>& tableRows() const { return tableRows_; }
  const QStringList& columnKeys() const { return keys_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QStringList keys_;
  QStringList titles_;
  QList<boxstore::Map> tableRows_;
};
