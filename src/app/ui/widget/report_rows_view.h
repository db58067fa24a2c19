#pragma once

#include <functional>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <boxstore/value.h>

class LocationDataGridSource;
class QLineEdit;
class QListView;
class QStackedWidget;
class QStyledItemDelegate;

namespace ui {
class DataGrid;
}

// Report rows (JSON objects) behind one search field, either as expandable cards or in a
// sortable data grid. Both read one LocationDataGridSource, so the search holds in both. Cards
// are painted by a delegate as they scroll into view; no widget is made per row. Each screen
// passes its own rules for what a card shows.
class ReportRowsView : public QWidget {
  Q_OBJECT
 public:
  struct Rules {
    // The card's bold title; by default the text of the row's first value.
    std::function<QString(const boxstore::Map& row, const QStringList& texts)> title;
    // Keys shown under the title; none by default.
    std::function<bool(const QString& key)> isSubtitleKey;
    // Entries shown when a card is opened, by position and key; by default every entry but the
    // first and the subtitle ones.
    std::function<bool(int position, const QString& key)> isBodyEntry;
    // Fields read "Key: value" on one line; otherwise the key stands small above the value.
    bool inlineFields = false;
    int columns = 4;
    // Fewer columns where a field would be narrower than this (0: always `columns`), so that a
    // narrow window shows values whole rather than cut to a few letters.
    int minFieldWidth = 0;
    // Width-to-height ratio of a field's cell, in portrait and in landscape (window aspect).
    double subtitleRatioPortrait = 3.5;
    double subtitleRatioLandscape = 7.0;
    double bodyRatioPortrait = 3.5;
    double bodyRatioLandscape = 7.0;
    int bodyIndent = 0;
    // An invalid colour draws the title in the text colour.
    QColor titleColor;
    // A 2-pixel border in the foreground colour, red for a flagged row.
    bool framed = false;
    std::function<bool(const boxstore::Map& row)> isFlagged;
    // When set, each card has a chart button that calls it with the card's row.
    std::function<void(const boxstore::Map& row)> openChart;
    // Grid columns left out by key.
    QStringList hiddenColumns;
    // The search field's label; empty for none.
    QString searchLabel = QStringLiteral("Search");
  };

  struct Field {
    QString key;  // title-cased
    QString value;
    bool operator==(const Field&) const = default;
  };
  // What a card shows.
  struct Card {
    QString title;
    QList<Field> subtitle;
    QList<Field> body;
    bool flagged = false;
    bool expanded = false;
  };

  explicit ReportRowsView(Rules rules, QWidget* parent = nullptr);
  ~ReportRowsView() override;

  // New rows: every card starts closed.
  void setRows(QList<boxstore::Map> rows);
  void setSearchText(const QString& text);
  QString searchText() const;
  void setGridView(bool grid);
  bool isGridView() const;

  // The card of row `row` after the search.
  Card card(int row) const;

  LocationDataGridSource* source() const { return source_; }
  QLineEdit* searchField() const { return search_; }
  QListView* cardList() const { return cards_; }
  ui::DataGrid* grid() const { return grid_; }

 signals:
  void searchTextChanged(const QString& text);

 private:
  LocationDataGridSource* source_;
  QLineEdit* search_;
  QStackedWidget* stack_;
  QListView* cards_;
  ui::DataGrid* grid_;
  QStyledItemDelegate* painter_;
};
