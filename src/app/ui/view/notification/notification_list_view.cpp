/*
 * Turns left-button mouse input on the message list into taps, long presses and sideways swipes. A
 * press records its row and starts the hold timer; after that the timer, a move or the release
 * decides which gesture it was. pressRow_, held_ and swipeRow_ hold that decision between events,
 * with -1 meaning no row, so one press ends in at most one of the three signals. After a completed
 * swipe the row stays shifted until resetSwipe runs.
 */
#include "app/ui/view/notification/notification_list_view.h"

#include <QMouseEvent>

#include "app/ui/view/notification/notification_list_model.h"

NotificationListView::NotificationListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("notificationList"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(false);
  setResizeMode(QListView::Adjust);
  // Rows are laid out 200 at a time, so a long list does not block the window until the last row
  // is placed.
  setLayoutMode(QListView::Batched);
  setBatchSize(200);
  viewport()->setAutoFillBackground(false);
  holdTimer_.setSingleShot(true);
  holdTimer_.setInterval(kLongPressMs);
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    // A press given up for scrolling or already turned into a swipe must not count as a hold.
    if (pressRow_ < 0 || swipeRow_ >= 0) return;
    held_ = true;
    emit longPressed(pressRow_);
  });
}

void NotificationListView::resetSwipe() {
  const int row = swipeRow_;
  swipeRow_ = -1;
  swipeOffset_ = 0;
  // The state is cleared first so that the repaint draws the row in place. The model may have
  // shrunk since the swipe, hence the range check.
  if (row >= 0 && model() && row < model()->rowCount()) update(model()->index(row, 0));
}

void NotificationListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  pressPos_ = event->position().toPoint();
  const QModelIndex index = indexAt(pressPos_);
  pressRow_ = index.isValid() ? index.row() : -1;
  held_ = false;
  resetSwipe();
  if (pressRow_ >= 0) holdTimer_.start();
  // A left press does not reach the base class, so the gestures here do not compete with the
  // list's own press handling.
  event->accept();
}

void NotificationListView::mouseMoveEvent(QMouseEvent* event) {
  if (pressRow_ < 0 || held_) return;
  const QPoint delta = event->position().toPoint() - pressPos_;
  // Towards the end edge: right in a left-to-right layout, left in a right-to-left one.
  const int along = isRightToLeft() ? -delta.x() : delta.x();
  // If the pressed row no longer exists, the invalid index yields 0, which is the header kind, so
  // nothing can be swiped.
  const auto kind =
      NotificationListModel::RowKind(model()->index(pressRow_, 0).data(NotificationListModel::KindRole).toInt());
  // This applies only until a swipe has begun; from then on vertical drift or moving back no
  // longer cancels it.
  if (swipeRow_ < 0 && (std::abs(delta.y()) > kSwipeStart || along < -kSwipeStart)) {
    holdTimer_.stop();
    pressRow_ = -1;  // a scroll or a drag the other way: no tap
    return;
  }
  if (kind == NotificationListModel::RowKind::header) return;
  if (swipeRow_ < 0 && along > kSwipeStart) {
    holdTimer_.stop();
    swipeRow_ = pressRow_;
  }
  if (swipeRow_ >= 0) {
    // Dragging back shrinks the offset but stops at 0, so the row never moves past its resting
    // place.
    swipeOffset_ = std::max(0, along);
    update(model()->index(swipeRow_, 0));
  }
}

void NotificationListView::mouseReleaseEvent(QMouseEvent* event) {
  holdTimer_.stop();
  const int row = pressRow_;
  pressRow_ = -1;
  if (event->button() != Qt::LeftButton) return QListView::mouseReleaseEvent(event);
  if (swipeRow_ >= 0) {
    const int swiped = swipeRow_;
    // The swipe must pass a third of the width: a viewport 400 wide gives 133, so 134 is enough
    // and 133 slides back.
    const bool far = swipeOffset_ > viewport()->width() / 3;
    if (far) emit this->swiped(swiped);
    else resetSwipe();
    return;
  }
  // A long press has already sent its signal, and a row of -1 means an empty spot or a drag that
  // was given up.
  if (held_ || row < 0) return;
  // Releasing over another row is no tap, and empty space gives -1, which cannot equal a pressed
  // row.
  if (indexAt(event->position().toPoint()).row() == row) emit tapped(row);
}

// Qt delivers the second press of a quick pair as a double click, so without this the second of
// two fast taps would be lost.
void NotificationListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
