#pragma once

#include <functional>

#include <QList>
#include <QSet>
#include <QWidget>
#include <boxstore/value.h>

class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStackedWidget;
class QAbstractListModel;
class QTableView;
class OperatorDataGridSource;

// A day's rows, searchable, as expandable cards or as a sortable grid. A card's title is the
// row's first entry; the entries whose key the subtitle rule accepts show under it; the rest
// show when the card is expanded. Search keeps the rows holding the text in any value.
class OperatorRowsView : public QWidget {
  Q_OBJECT
 public:
  using SubtitleRule = std::function<bool(const QString& key)>;

  explicit OperatorRowsView(SubtitleRule isSubtitleKey, QWidget* parent = nullptr);

  // The rows and the search text to start with; shows the cards or the grid.
  void setRows(QList<boxstore::Map> rows, const QString& searchText, bool gridView);
  void setGridView(bool gridView);
  bool isGridView() const;
  // The rows the search leaves, in order.
  const QList<boxstore::Map>& filteredRows() const { return filtered_; }

  QLineEdit* searchField() const { return search_; }
  QListView* cards() const { return cards_; }
  QTableView* grid() const { return grid_; }
  QSortFilterProxyModel* gridModel() const { return sorted_; }
  // Expands or collapses a card.
  void toggleCard(int row);
  bool isExpanded(int row) const { return expanded_.contains(row); }

  // The text of a card's title, subtitle fields and expanded fields ("Key: value").
  struct CardTexts {
    QString title;
    QStringList subtitle;
    QStringList children;
  };
  CardTexts cardTexts(int row) const;

 signals:
  void searchTextChanged(const QString& text);

 private:
  void applySearch();

  SubtitleRule isSubtitleKey_;
  QLineEdit* search_;
  QStackedWidget* stack_;
  QListView* cards_;
  QAbstractListModel* cardModel_;
  QTableView* grid_;
  OperatorDataGridSource* source_;
  QSortFilterProxyModel* sorted_;
  QList<boxstore::Map> rows_;
  QList<boxstore::Map> filtered_;
  QSet<int> expanded_;
};
