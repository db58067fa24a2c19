#include "ui/lazy_item_grid.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

namespace ui {

namespace {

// Rows made beyond each edge of the view, so a short scroll shows made items at once.
constexpr int kLazyGridMarginRows = 2;
// A downward drag shorter than this is still a press that may click.
constexpr int kLazyGridPullSlop = 10;
// The refresh indicator: a disc this wide that comes down from above the top as the drag pulls.
constexpr int kLazyGridPullDisc = 40;
constexpr int kLazyGridPullDrop = 60;

}  // namespace

LazyItemGrid::LazyItemGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setBackgroundRole(QPalette::Window);
  verticalScrollBar()->setSingleStep(20);
  watchPresses(viewport());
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

void LazyItemGrid::setBottomRoom(int room) {
  bottomRoom_ = qMax(0, room);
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
  else if (top + rowHeight_ > bar->value() + viewport()->height())
    bar->setValue(top + rowHeight_ - viewport()->height());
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

void LazyItemGrid::watchPresses(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool LazyItemGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pullIndicator_) {
    if (event->type() != QEvent::Paint) return false;
    paintPull();
    return true;
  }
  if (event->type() == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) watchPresses(static_cast<QWidget*>(child));
    return false;
  }
  return filterPull(watched, event) || QAbstractScrollArea::eventFilter(watched, event);
}

bool LazyItemGrid::isSideways(QPoint moved) {
  return qAbs(moved.x()) > kLazyGridPullSlop && qAbs(moved.x()) >= qAbs(moved.y());
}

// A press travels from the widget under the pointer up through its parents until one takes it,
// so a press, move or release may pass here more than once; each pass gives the same answer.
bool LazyItemGrid::filterPull(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() != Qt::LeftButton) return false;
      // A button keeps its press.
      pressing_ = !qobject_cast<QAbstractButton*>(watched) && verticalScrollBar()->value() == 0;
      dragging_ = false;
      pressAt_ = press->globalPosition().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!pressing_ || !move->buttons().testFlag(Qt::LeftButton)) return false;
      const QPoint moved = move->globalPosition().toPoint() - pressAt_;
      if (!dragging_ && isSideways(moved)) {
        pressing_ = false;
        return false;
      }
      if (!dragging_ && moved.y() > kLazyGridPullSlop && moved.y() > qAbs(moved.x())) dragging_ = true;
      if (!dragging_) return false;
      // From here the drag is the grid's: the item under it sees no more of it.
      showPull(qMax(0, moved.y()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* release = static_cast<QMouseEvent*>(event);
      if (release->button() != Qt::LeftButton || !pressing_) return false;
      pressing_ = false;
      if (!dragging_) return false;
      dragging_ = false;
      const bool pulled = dragPull_ >= kPullThreshold;
      showPull(0);
      // Taken, so that the item does not count the drag as a tap.
      if (pulled) emit pulledPastTop();
      return true;
    }
    default: return false;
  }
}

void LazyItemGrid::showPull(int distance) {
  dragPull_ = distance;
  if (distance <= 0) {
    if (pullIndicator_) pullIndicator_->hide();
    return;
  }
  if (!pullIndicator_) {
    pullIndicator_ = new QWidget(viewport());
    pullIndicator_->setObjectName(QStringLiteral("pullIndicator"));
    pullIndicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pullIndicator_->resize(kLazyGridPullDisc, kLazyGridPullDisc);
    pullIndicator_->installEventFilter(this);
  }
  const qreal progress = qMin<qreal>(1.0, qreal(distance) / kPullThreshold);
  pullIndicator_->move((viewport()->width() - kLazyGridPullDisc) / 2,
                       qRound(progress * kLazyGridPullDrop) - kLazyGridPullDisc);
  pullIndicator_->raise();
  pullIndicator_->show();
  pullIndicator_->update();
}

// A disc holding a circular arrow that closes as the pull nears the threshold.
void LazyItemGrid::paintPull() {
  const qreal progress = qMin<qreal>(1.0, qreal(dragPull_) / kPullThreshold);
  QPainter painter(pullIndicator_);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disc = QRectF(pullIndicator_->rect()).adjusted(2, 2, -2, -2);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.setBrush(palette().color(QPalette::Base));
  painter.drawEllipse(disc);
  const QColor highlight = palette().color(QPalette::Highlight);
  const QPointF centre = disc.center();
  const qreal radius = 9;
  const qreal startAngle = 90;
  const qreal sweep = 30 + progress * 240;
  painter.setPen(QPen(highlight, 2.5, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  // Clockwise from the top.
  painter.drawArc(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), qRound(startAngle * 16),
                  -qRound(sweep * 16));
  const qreal end = qDegreesToRadians(startAngle - sweep);
  const QPointF outward(qCos(end), -qSin(end));
  const QPointF along(qSin(end), qCos(end));
  const QPointF tip = centre + outward * radius;
  const qreal head = 2 + 2 * progress;
  QPainterPath arrow;
  arrow.moveTo(tip + along * head);
  arrow.lineTo(tip + outward * head - along * head * 0.5);
  arrow.lineTo(tip - outward * head - along * head * 0.5);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(highlight);
  painter.drawPath(arrow);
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
  watchPresses(item);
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
    const int contentHeight = rows > 0 ? rows * pitch() - spacing_ + bottomRoom_ : 0;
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
