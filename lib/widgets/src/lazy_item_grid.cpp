#include "ui/lazy_item_grid.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

namespace {

// Rows made beyond each edge of the view, so a short scroll shows made items at once.
constexpr int kLazyGridMarginRows = 2;

}  // namespace

LazyItemGrid::LazyItemGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setBackgroundRole(QPalette::Window);
  verticalScrollBar()->setSingleStep(20);
}

void LazyItemGrid::setItems(int count, int columns, Factory make) {
  for (const auto& [index, item] : made_) delete item;
  made_.clear();
  make_ = std::move(make);
  count_ = qMax(0, count);
  columns_ = qMax(1, columnsForWidth_ ? columnsForWidth_(width()) : columns);
  rowHeight_ = itemHeight_;
  placeItems();
}

void LazyItemGrid::setSpacing(int spacing) {
  spacing_ = qMax(0, spacing);
  placeItems();
}

void LazyItemGrid::setColumnsForWidth(ColumnsForWidth columnsForWidth) {
  columnsForWidth_ = std::move(columnsForWidth);
  if (columnsForWidth_) columns_ = qMax(1, columnsForWidth_(width()));
  placeItems();
}

void LazyItemGrid::setItemHeight(int height) {
  itemHeight_ = qMax(0, height);
  rowHeight_ = itemHeight_;
  placeItems();
}

void LazyItemGrid::remakeItem(int index) {
  const auto found = made_.find(index);
  if (found == made_.end()) return;
  delete found->second;
  made_.erase(found);
  placeItems();
}

void LazyItemGrid::scrollToItem(int index) {
  if (index < 0 || index >= count_) return;
  placeItems();
  const int top = index / columns_ * pitch();
  QScrollBar* bar = verticalScrollBar();
  if (top < bar->value()) bar->setValue(top);
  else if (top + rowHeight_ > bar->value() + viewport()->height()) bar->setValue(top + rowHeight_ - viewport()->height());
  placeItems();
}

QList<QWidget*> LazyItemGrid::items() const {
  QList<QWidget*> result;
  result.reserve(int(made_.size()));
  for (const auto& [index, item] : made_) result.append(item);
  return result;
}

QWidget* LazyItemGrid::itemAt(int index) const {
  const auto found = made_.find(index);
  return found == made_.end() ? nullptr : found->second;
}

void LazyItemGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (columnsForWidth_) columns_ = qMax(1, columnsForWidth_(width()));
  placeItems();
}

void LazyItemGrid::scrollContentsBy(int, int) { placeItems(); }

bool LazyItemGrid::viewportEvent(QEvent* event) {
  // A direction change mirrors the columns.
  if (event->type() == QEvent::LayoutDirectionChange) placeItems();
  if (event->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    pull_ = delta > 0 && verticalScrollBar()->value() == 0 ? pull_ + delta : 0;
    if (pull_ >= 240) {
      pull_ = 0;
      emit pulledPastTop();
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// Never 0: rows are divided by it.
int LazyItemGrid::pitch() const { return qMax(1, rowHeight_ + spacing_); }

int LazyItemGrid::heightOf(const QWidget* item, int width) const {
  if (itemHeight_ > 0) return itemHeight_;
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

QWidget* LazyItemGrid::make(int index) {
  QWidget* item = make_ ? make_(index) : nullptr;
  if (!item) return nullptr;
  item->setParent(viewport());
  made_[index] = item;
  return item;
}

void LazyItemGrid::placeItems() {
  // Making an item can post resizes and scrollbar changes that land here again.
  if (placing_) return;
  placing_ = true;
  const int width = viewport()->width();
  const int cellWidth = qMax(0, (width - (columns_ - 1) * spacing_) / columns_);
  QScrollBar* bar = verticalScrollBar();
  // Rows are as tall as the tallest item made, so one item is made first to know the height.
  if (count_ > 0 && rowHeight_ == 0) {
    if (QWidget* first = itemAt(0) ? itemAt(0) : make(0)) rowHeight_ = heightOf(first, cellWidth);
    rowHeight_ = qMax(rowHeight_, 1);
  }
  const int rows = (count_ + columns_ - 1) / columns_;
  // Twice at most: a taller item met while making the rows in view changes the rows' places.
  for (int pass = 0; pass < 2; ++pass) {
    const int contentHeight = rows > 0 ? rows * pitch() - spacing_ : 0;
    bar->setRange(0, qMax(0, contentHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    const int top = bar->value();
    const int firstRow = qMax(0, top / pitch() - kLazyGridMarginRows);
    const int lastRow = qMin(rows - 1, (top + viewport()->height()) / pitch() + kLazyGridMarginRows);
    const int begin = firstRow * columns_;
    const int end = qMin(count_, (lastRow + 1) * columns_);
    for (auto it = made_.begin(); it != made_.end();) {
      if ((it->first < begin || it->first >= end) && !keepMade_ && !(pinned_ && pinned_(it->second))) {
        delete it->second;
        it = made_.erase(it);
      } else {
        ++it;
      }
    }
    const int before = rowHeight_;
    for (int i = begin; i < end; ++i)
      if (QWidget* item = itemAt(i) ? itemAt(i) : make(i)) rowHeight_ = qMax(rowHeight_, heightOf(item, cellWidth));
    if (rowHeight_ == before) break;
  }
  const int top = bar->value();
  for (const auto& [index, item] : made_) {
    // Columns share the width to the pixel, the last one ending at the edge.
    const int column = index % columns_;
    int x = column * (width + spacing_) / columns_;
    const int w = (column + 1) * (width + spacing_) / columns_ - spacing_ - x;
    if (isRightToLeft()) x = width - x - w;
    item->setGeometry(x, index / columns_ * pitch() - top, w, heightOf(item, w));
    item->show();
  }
  placing_ = false;
}

}  // namespace ui
