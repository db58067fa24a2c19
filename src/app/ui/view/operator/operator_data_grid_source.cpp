/*
 * Serves a day's rows to table views and to sorting. `setRows` takes the columns from the first
 * unfiltered row and keeps the filtered rows, so a search without matches still leaves the
 * headings in place. Cells are found by position for display and by key for sorting.
 */
#include "app/ui/view/operator/operator_data_grid_source.h"

#include "app/controller/operator/operator_report_controller.h"
#include "helpers/string_functions.h"

namespace {

// Gives a key of another kind than text a readable form too, so that it can head a column and be
// compared as text.
QString gridKeyText(const boxstore::Value& key) {
  return key.kind() == boxstore::Value::Kind::Text ? key.toText() : OperatorReportController::rowValueText(key);
}

}  // namespace

OperatorDataGridSource::OperatorDataGridSource(QObject* parent) : QAbstractTableModel(parent) {}

void OperatorDataGridSource::setRows(const QList<boxstore::Map>& allRows, QList<boxstore::Map> tableRows) {
  // Columns and rows change together, so the whole model is reset and attached views drop their
  // old indexes.
  beginResetModel();
  keys_.clear();
  titles_.clear();
  if (!allRows.isEmpty())
    for (const auto& entry : allRows.first()) {
      keys_.append(gridKeyText(entry.first));
      titles_.append(convertToTitleCase(keys_.last()));
    }
  tableRows_ = std::move(tableRows);
  endResetModel();
}

int OperatorDataGridSource::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(tableRows_.size());
}

int OperatorDataGridSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(keys_.size());
}

QVariant OperatorDataGridSource::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= tableRows_.size() || index.column() >= keys_.size()) return {};
  const boxstore::Map& row = tableRows_.at(index.row());
  if (role == Qt::DisplayRole) {
    const auto column = std::size_t(index.column());
    // A row with 3 entries has positions 0 to 2, so column 3 gets an empty text.
    return column < row.size() ? OperatorReportController::rowValueText(row[column].second) : QString();
  }
  if (role == kSortRole) {
    // Looks for the column's key in the whole row; a row without it sorts as an empty text.
    const QString& key = keys_.at(index.column());
    for (const auto& entry : row)
      if (gridKeyText(entry.first) == key) return OperatorReportController::rowValueText(entry.second);
    return QString();
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

QVariant OperatorDataGridSource::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size()) return {};
  if (role == Qt::DisplayRole) return titles_.at(section);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}
