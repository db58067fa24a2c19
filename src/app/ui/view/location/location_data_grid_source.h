#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <boxstore/value.h>

// Report rows (JSON objects) as a table, after the search. The columns are the keys of the
// first row, in its order; each cell is placed by its key, so a row that lacks a key has an empty
// cell there and a key that the first row lacks is not shown. A row passes the search when one of
// its values, as lower-cased text, contains the lower-cased search text.
class LocationDataGridSource : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit LocationDataGridSource(QObject* parent = nullptr);

  // All rows, unfiltered; the search text stays.
  void setRows(QList<boxstore::Map> rows);
  void setSearchText(const QString& text);
  const QString& searchText() const { return searchText_; }

  // The keys the columns show.
  const QStringList& columnKeys() const { return columns_; }
  // Row `row` after the search: its entries, their values as text, its index among all rows.
  const boxstore::Map& rowAt(int row) const;
  const QStringList& textsAt(int row) const;
  int sourceRowAt(int row) const { return visible_[size_t(row)]; }
  int totalRows() const { return int(rows_.size()); }

  // Without the virtual row and column counts: a sort asks for two indexes per comparison.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  void filter();

  QList<boxstore::Map> rows_;
  std::vector<QStringList> texts_;  // per row, one text per entry in row order
  std::vector<QString> haystacks_;  // per row, the lower-cased texts joined by line breaks
  std::vector<bool> inOrder_;       // per row, whether its first entries are the columns' keys in order
  QStringList columns_;
  QStringList headers_;
  QString searchText_;
  std::vector<int> visible_;
};
