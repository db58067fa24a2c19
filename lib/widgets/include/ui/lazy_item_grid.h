#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>
#include <functional>
#include <map>

namespace ui {

// A scrolling grid of equally wide columns whose items are made only for the rows in view and a
// few rows around them: items are made as they scroll in and deleted as they leave (unless kept),
// so a long list costs what is visible. Rows are as tall as the tallest item made so far (or as
// the fixed item height), each item at the top of its cell, 2 pixels between cells and rows
// unless set otherwise. At the top, turning the wheel on upwards or dragging the content down
// pulls to refresh.
class LazyItemGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*(int index)>;
  // Whether an item must stay although it left the view (its popup is open, say).
  using Pinned = std::function<bool(const QWidget* item)>;
  // The column count for the grid's width.
  using ColumnsForWidth = std::function<int(int width)>;
  // How far a drag pulls down before its release refreshes.
  static constexpr int kPullThreshold = 80;
  // Whether a drag `moved` from its press has gone sideways first: from then on it is an item's
  // swipe, never the grid's pull (a pull is a drag that goes down first).
  static bool isSideways(QPoint moved);

  explicit LazyItemGrid(QWidget* parent = nullptr);

  // `count` items in `columns` columns, made by `make` when in view; the previous items are deleted.
  void setItems(int count, int columns, Factory make);
  // Makes the item at `index` again if it exists now; otherwise it is made fresh when in view.
  void remakeItem(int index);
  void setPinned(Pinned pinned) { pinned_ = std::move(pinned); }
  // Pixels between cells and between rows.
  void setSpacing(int spacing);
  int spacing() const { return spacing_; }
  // Empty room after the last row, so the end of the list can scroll clear of what floats over
  // the grid's bottom (a floating button).
  void setBottomRoom(int room);
  int bottomRoom() const { return bottomRoom_; }
  // When set, the columns follow the width and setItems' `columns` is not used.
  void setColumnsForWidth(ColumnsForWidth columnsForWidth);
  // Items once made stay until the next setItems (they hold state a remake would lose).
  void setKeepMadeItems(bool keep) { keepMade_ = keep; }
  // Every item this tall (0: as tall as the tallest made), so no item is made to measure a row.
  void setItemHeight(int height);
  // Scrolls so that the item at `index` is in view, made.
  void scrollToItem(int index);

  int columns() const { return columns_; }
  int count() const { return count_; }
  // The items made now, in index order.
  QList<QWidget*> items() const;
  // The item at `index`, or null while it is not made.
  QWidget* itemAt(int index) const;

 signals:
  // The wheel went on turning up past the top by two notches, or a drag pulled the content down
  // past the threshold and let go: pull-to-refresh.
  void pulledPastTop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void placeItems();
  QWidget* make(int index);
  int pitch() const;
  int heightOf(const QWidget* item, int width) const;
  // Presses anywhere in `widget` and its children reach eventFilter, items included.
  void watchPresses(QWidget* widget);
  bool filterPull(QObject* watched, QEvent* event);
  void showPull(int distance);
  void paintPull();

  Factory make_;
  Pinned pinned_;
  ColumnsForWidth columnsForWidth_;
  std::map<int, QWidget*> made_;
  int count_ = 0;
  int columns_ = 1;
  int rowHeight_ = 0;
  int spacing_ = 2;
  int bottomRoom_ = 0;
  int itemHeight_ = 0;
  bool keepMade_ = false;
  int pull_ = 0;
  bool placing_ = false;
  // A drag that may pull: pressed at the top, not on a button.
  bool pressing_ = false;
  bool dragging_ = false;
  QPoint pressAt_;
  int dragPull_ = 0;
  QWidget* pullIndicator_ = nullptr;
};

}  // namespace ui
