#include "ui/lazy_item_grid.h"

#include <QEvent>
#include <QScrollBar>

namespace ui {

namespace {

constexpr int kLazyGridSpacing = 2;
// Rows made beyond each edge of the view, so a short scroll shows made items at once.
constexpr int kLazyGridMarginRows = 2;

int itemHeight(const QWidget* item, int width) {
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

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
  columns_ = qMax(1, columns);
  rowHeight_ = 0;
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
  placeItems();
}

void LazyItemGrid::scrollContentsBy(int, int) { placeItems(); }

bool LazyItemGrid::viewportEvent(QEvent* event) {
  // A direction change mirrors the columns.
  if (event->type() == QEvent::LayoutDirectionChange) placeItems();
  return QAbstractScrollArea::viewportEvent(event);
}

int LazyItemGrid::pitch() const { return rowHeight_ + kLazyGridSpacing; }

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
  const int cellWidth = qMax(0, (width - (columns_ - 1) * kLazyGridSpacing) / columns_);
  QScrollBar* bar = verticalScrollBar();
  // Rows are as tall as the tallest item made, so one item is made first to know the height.
  if (count_ > 0 && rowHeight_ == 0) {
    if (QWidget* first = itemAt(0) ? itemAt(0) : make(0)) rowHeight_ = itemHeight(first, cellWidth);
    rowHeight_ = qMax(rowHeight_, 1);
  }
  const int rows = (count_ + columns_ - 1) / columns_;
  // Twice at most: a taller item met while making the rows in view changes the rows' places.
  for (int pass = 0; pass < 2; ++pass) {
    const int contentHeight = rows > 0 ? rows * pitch() - kLazyGridSpacing : 0;
    bar->setRange(0, qMax(0, contentHeight - viewport()->height()));
    bar->setPageStep(viewport()->height());
    const int top = bar->value();
    const int firstRow = qMax(0, top / pitch() - kLazyGridMarginRows);
    const int lastRow = qMin(rows - 1, (top + viewport()->height()) / pitch() + kLazyGridMarginRows);
    const int begin = firstRow * columns_;
    const int end = qMin(count_, (lastRow + 1) * columns_);
    for (auto it = made_.begin(); it != made_.end();) {
      if ((it->first < begin || it->first >= end) && !(pinned_ && pinned_(it->second))) {
        delete it->second;
        it = made_.erase(it);
      } else {
        ++it;
      }
    }
    const int before = rowHeight_;
    for (int i = begin; i < end; ++i)
      if (QWidget* item = itemAt(i) ? itemAt(i) : make(i)) rowHeight_ = qMax(rowHeight_, itemHeight(item, cellWidth));
    if (rowHeight_ == before) break;
  }
  const int top = bar->value();
  for (const auto& [index, item] : made_) {
    // Columns share the width to the pixel, the last one ending at the edge.
    const int column = index % columns_;
    int x = column * (width + kLazyGridSpacing) / columns_;
    const int w = (column + 1) * (width + kLazyGridSpacing) / columns_ - kLazyGridSpacing - x;
    if (isRightToLeft()) x = width - x - w;
    item->setGeometry(x, index / columns_ * pitch() - top, w, itemHeight(item, w));
    item->show();
  }
  placing_ = false;
}

}  // namespace ui
