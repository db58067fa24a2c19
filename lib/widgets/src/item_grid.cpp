#include "ui/item_grid.h"

#include <QGridLayout>

namespace ui {

namespace {

QGridLayout* itemGridLayout(QWidget* grid) {
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->setAlignment(Qt::AlignTop);
  // Never shorter than its rows: a scroll area around it scrolls instead of squeezing them.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  return layout;
}

}  // namespace

ItemGrid::ItemGrid(QWidget* parent) : QWidget(parent), layout_(itemGridLayout(this)) {}

void ItemGrid::setItems(const QList<QWidget*>& items, int columns) {
  // The layout goes first: deleting items from a live layout updates it once per item, which
  // made replacing a large grid quadratic.
  setUpdatesEnabled(false);
  delete layout_;
  qDeleteAll(items_);
  layout_ = itemGridLayout(this);
  items_ = items;
  columns_ = qMax(1, columns);
  for (int c = 0; c < columns_; ++c) layout_->setColumnStretch(c, 1);
  for (int i = 0; i < items_.size(); ++i) layout_->addWidget(items_[i], i / columns_, i % columns_, Qt::AlignTop);
  setUpdatesEnabled(true);
}

void ItemGrid::replaceItem(int index, QWidget* item) {
  if (index < 0 || index >= items_.size()) {
    delete item;
    return;
  }
  delete items_[index];
  items_[index] = item;
  layout_->addWidget(item, index / columns_, index % columns_, Qt::AlignTop);
}

}  // namespace ui
