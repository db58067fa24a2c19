#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace ui {

// Items in rows of a fixed number of equally wide columns, left to right; each row as tall as
// its tallest item, each item at the top of its cell, 2 pixels between cells and rows.
class ItemGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ItemGrid(QWidget* parent = nullptr);

  // Takes the items; the previous ones are deleted.
  void setItems(const QList<QWidget*>& items, int columns);
  // Puts `item` in the place of the item at `index`, which is deleted.
  void replaceItem(int index, QWidget* item);
  int columns() const { return columns_; }
  const QList<QWidget*>& items() const { return items_; }

 private:
  QGridLayout* layout_;
  QList<QWidget*> items_;
  int columns_ = 1;
};

}  // namespace ui
