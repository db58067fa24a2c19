/*
 * Turns report rows into a searchable read-only table. setRows() prepares everything that painting
 * and searching need: each value's text, one lower-cased search string per row, the columns, and
 * whether a row follows the column order. filter() then lists the indexes of the matching rows in
 * visible_, and the model's row numbers are positions in that list. Every lookup by model row must
 * therefore go through visible_ before it reaches rows_, texts_ or inOrder_.
 */
#include "app/ui/view/location/location_data_grid_source.h"

#include <numeric>

#include <ui/data_grid.h>

#include "app/data/model/chart/chart_json.h"
#include "helpers/string_functions.h"

namespace {

// A search text holds no line break as typed; one pasted in is searched value by value.
constexpr QChar kRowTextSeparator = u'\n';

// A key that is not text counts as an empty key, both when the columns are made and when cells are
// matched to them.
QString gridEntryKey(const boxstore::Value& key) {
  return key.kind() == boxstore::Value::Kind::Text ? key.toText() : QString();
}

}  // namespace

LocationDataGridSource::LocationDataGridSource(QObject* parent) : QAbstractTableModel(parent) {}

void LocationDataGridSource::setRows(QList<boxstore::Map> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  texts_.clear();
  haystacks_.clear();
  texts_.reserve(size_t(rows_.size()));
  haystacks_.reserve(size_t(rows_.size()));
  for (const boxstore::Map& row : rows_) {
    QStringList texts;
    texts.reserve(qsizetype(row.size()));
    QString haystack;
    for (const auto& entry : row) {
      texts.append(chart_json::plainText(entry.second));
      if (!haystack.isEmpty()) haystack += kRowTextSeparator;
      haystack += texts.constLast().toLower();
    }
    texts_.push_back(std::move(texts));
    haystacks_.push_back(std::move(haystack));
  }
  columns_.clear();
  headers_.clear();
  if (!rows_.isEmpty()) {
    for (const auto& entry : rows_.constFirst()) {
      columns_.append(gridEntryKey(entry.first));
      headers_.append(convertToTitleCase(columns_.constLast()));
    }
  }
  // Which rows hold the columns' keys in the columns' order: their cells are found by position.
  inOrder_.assign(size_t(rows_.size()), false);
  for (qsizetype r = 0; r < rows_.size(); ++r) {
    const boxstore::Map& row = rows_[r];
    // Extra entries at the end do no harm. With columns a, b a row a, b, c is in order, while b, a
    // or a alone is not and goes through the key lookup in data().
    bool same = row.size() >= size_t(columns_.size());
    for (qsizetype c = 0; same && c < columns_.size(); ++c) same = gridEntryKey(row[size_t(c)].first) == columns_[c];
    inOrder_[size_t(r)] = same;
  }
  // The filter has to run inside the reset, because visible_ still holds indexes into the former
  // rows.
  filter();
  endResetModel();
}

void LocationDataGridSource::setSearchText(const QString& text) {
  if (text == searchText_) return;
  beginResetModel();
  searchText_ = text;
  filter();
  endResetModel();
}

// Rewrites visible_ without telling the views, so callers wrap it in a model reset.
void LocationDataGridSource::filter() {
  visible_.clear();
  const QString needle = searchText_.toLower();
  if (needle.isEmpty()) {
    visible_.resize(size_t(rows_.size()));
    std::iota(visible_.begin(), visible_.end(), 0);
    return;
  }
  // Joined values "a" and "b" read "a\nb", so a search text with a line break could match across
  // two values; such a text is compared with each value on its own.
  const bool oneByOne = needle.contains(kRowTextSeparator);
  for (int row = 0; row < rows_.size(); ++row) {
    bool found = false;
    if (!oneByOne) {
      found = haystacks_[size_t(row)].contains(needle);
    } else {
      for (const QString& text : texts_[size_t(row)]) {
        if (text.toLower().contains(needle)) {
          found = true;
          break;
        }
      }
    }
    if (found) visible_.push_back(row);
  }
}

// `row` must be below rowCount(); neither this nor textsAt() checks it.
const boxstore::Map& LocationDataGridSource::rowAt(int row) const { return rows_[visible_[size_t(row)]]; }

const QStringList& LocationDataGridSource::textsAt(int row) const { return texts_[size_t(visible_[size_t(row)])]; }

QModelIndex LocationDataGridSource::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= int(visible_.size()) || column >= columns_.size()) return {};
  return createIndex(row, column);
}

int LocationDataGridSource::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(visible_.size());
}

int LocationDataGridSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LocationDataGridSource::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeading | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // From the row after the search to the row among all: with visible_ = {2, 5}, model row 1 is
  // source row 5.
  const int row = visible_[size_t(index.row())];
  // Most rows keep the first row's key order; look the key up only where this one does not.
  if (inOrder_[size_t(row)]) return texts_[size_t(row)][index.column()];
  const boxstore::Map& entries = rows_[row];
  const QString& key = columns_[index.column()];
  // The entry's position in the row is also its position in the row's texts. If a key occurs
  // twice, the first one wins.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (gridEntryKey(entries[i].first) == key) return texts_[size_t(row)][qsizetype(i)];
  }
  return QString();
}

QVariant LocationDataGridSource::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == ui::DataGrid::ColumnNameRole) return columns_[section];
  return {};
}
