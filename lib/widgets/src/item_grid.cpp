#include "ui/item_grid.h"

#include <QGridLayout>

namespace ui {

ItemGrid::ItemGrid(QWidget* parent) : QWidget(parent), layout_(new QGridLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  layout_->setAlignment(Qt::AlignTop);
  // Never shorter than its rows: a scroll area around it scrolls instead of squeezing them.
  layout_->setSizeConstraint(QLayout::SetMinimumSize);
}

void ItemGrid::setItems(const QList<QWidget*>& items, int columns) {
  qDeleteAll(items_);
  items_ = items;
  for (int c = 0; c < layout_->columnCount(); ++c) layout_->setColumnStretch(c, 0);
  columns_ = qMax(1, columns);
  for (int c = 0; c < columns_; ++c) layout_->setColumnStretch(c, 1);
  for (int i = 0; i < items_.size(); ++i) layout_->addWidget(items_[i], i / columns_, i % columns_, Qt::AlignTop);
}

}  // namespace ui
