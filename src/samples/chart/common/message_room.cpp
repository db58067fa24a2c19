#include "samples/chart/common/message_room.h"

#include <QChildEvent>
#include <algorithm>

#include "reactive/snackbar.h"

namespace {

// White between the message and the lowest thing the chart draws.
constexpr int kRoomGap = 8;

}  // namespace

MessageRoom::MessageRoom(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("messageRoom"));
  // Only the layout sizes it, so its bottom edge stays where the layout put it while a new
  // height waits to be laid out.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MessageRoom::sizeHint() const { return QSize(0, room_); }

QSize MessageRoom::withRoomGivenBack(const QWidget* chart) const {
  if (!chart) return {};
  return chart->size() + QSize(0, isVisible() ? height() : 0);
}

void MessageRoom::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchWindow();
  fit();
}

void MessageRoom::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  fit();
}

// Snack bars are children of the window; each is watched from before its first show.
void MessageRoom::watchWindow() {
  QWidget* window = this->window();
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  window_->installEventFilter(this);
  for (auto* bar : window_->findChildren<reactive::Snackbar*>(QString(), Qt::FindDirectChildrenOnly))
    bar->installEventFilter(this);
}

bool MessageRoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::ChildPolished)
      if (auto* bar = qobject_cast<reactive::Snackbar*>(static_cast<QChildEvent*>(event)->child()))
        bar->installEventFilter(this);
  } else if (qobject_cast<reactive::Snackbar*>(watched)) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize: fit(); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MessageRoom::fit() {
  int needed = 0;
  if (window_ && !isHidden() && isVisibleTo(window_)) {
    // The bottom edge stays put as the room grows: what is under it keeps its place, the chart
    // above gives way.
    const int edge = mapTo(window_, QPoint(0, height())).y();
    for (const auto* bar : window_->findChildren<reactive::Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (bar->isHidden()) continue;
      if (bar->y() < edge) needed = std::max(needed, edge - bar->y() + kRoomGap);
    }
  }
  if (needed == room_) return;
  room_ = needed;
  updateGeometry();
}
