#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <functional>
#include <map>

namespace ui {

// A scrolling grid of a fixed number of equally wide columns whose items are made only for the
// rows in view and a few rows around them: items are made as they scroll in and deleted as they
// leave, so a long list costs what is visible. Rows are as tall as the tallest item made so far,
// each item at the top of its cell, 2 pixels between cells and rows.
class LazyItemGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*(int index)>;
  // Whether an item must stay although it left the view (its popup is open, say).
  using Pinned = std::function<bool(const QWidget* item)>;

  explicit LazyItemGrid(QWidget* parent = nullptr);

  // `count` items in `columns` columns, made by `make` when in view; the previous items are deleted.
  void setItems(int count, int columns, Factory make);
  // Makes the item at `index` again if it exists now; otherwise it is made fresh when in view.
  void remakeItem(int index);
  void setPinned(Pinned pinned) { pinned_ = std::move(pinned); }
  // Scrolls so that the item at `index` is in view, made.
  void scrollToItem(int index);

  int columns() const { return columns_; }
  int count() const { return count_; }
  // The items made now, in index order.
  QList<QWidget*> items() const;
  // The item at `index`, or null while it is not made.
  QWidget* itemAt(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void placeItems();
  QWidget* make(int index);
  int pitch() const;

  Factory make_;
  Pinned pinned_;
  std::map<int, QWidget*> made_;
  int count_ = 0;
  int columns_ = 1;
  int rowHeight_ = 0;
  bool placing_ = false;
};

}  // namespace ui
