/*
 * Places cards in a scrolling grid and makes each through the factory when its row comes near the
 * view. setCards and resizes recompute the columns and canvas height, then build; a scroll only
 * builds. A card once made is kept and moved along by later layouts.
 */
#include "app/ui/widget/lazy_card_grid.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "app/ui/widget/report_grid_columns.h"

namespace {
constexpr int kLazyGridGap = 4;
}

LazyCardGrid::LazyCardGrid(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setWidget(canvas_);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleCards(); });
}

void LazyCardGrid::setCards(int count, int cardHeight, Factory factory) {
  for (const auto& card : cards_) delete card.data();
  cards_ = QList<QPointer<QWidget>>(count);
  cardHeight_ = cardHeight;
  factory_ = std::move(factory);
  layoutCards();
}

QList<QWidget*> LazyCardGrid::cards() const {
  QList<QWidget*> made;
  for (const auto& card : cards_)
    if (card) made.append(card);
  return made;
}

void LazyCardGrid::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  layoutCards();
}

void LazyCardGrid::layoutCards() {
  columns_ = columnCountForWidth(width());
  const int rows = (int(cards_.size()) + columns_ - 1) / columns_;
  // Ten cards in 3 columns make 4 rows; at height 96 that is 4 * 100 - 4 = 396, with no gap after
  // the last row. No cards would give -4, hence the floor of 0.
  canvas_->setFixedSize(viewport()->width(), std::max(0, rows * (cardHeight_ + kLazyGridGap) - kLazyGridGap));
  buildVisibleCards();
}

void LazyCardGrid::buildVisibleCards() {
  if (cards_.isEmpty() || !factory_) return;
  const int cellWidth = (canvas_->width() - (columns_ - 1) * kLazyGridGap) / columns_;
  const int rowHeight = cardHeight_ + kLazyGridGap;
  const int top = verticalScrollBar()->value();
  const int viewHeight = std::max(viewport()->height(), rowHeight);
  // One row beyond each edge, so a slow scroll finds its cards ready.
  const int firstRow = std::max(0, top / rowHeight - 1);
  // With rows of 100, a scroll of 250 and a view of 300, rows 1 to 6 are built.
  const int lastRow = (top + viewHeight) / rowHeight + 1;
  const bool rtl = isRightToLeft();
  for (int i = 0; i < cards_.size(); ++i) {
    const int row = i / columns_;
    if (!cards_[i] && (row < firstRow || row > lastRow)) continue;
    if (!cards_[i]) {
      // The result is used at once, so the factory must not return null.
      cards_[i] = factory_(i);
      cards_[i]->setParent(canvas_);
      cards_[i]->show();
    }
    const int x = (i % columns_) * (cellWidth + kLazyGridGap);
    cards_[i]->setGeometry(rtl ? canvas_->width() - x - cellWidth : x, row * rowHeight, cellWidth, cardHeight_);
  }
}
