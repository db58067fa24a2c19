/*
 * Paints a round button with its icon in the middle and keeps it at the trailing bottom corner, or
 * the bottom centre, of its parent. The setters, the button's own resize and the parent's resize
 * or direction change, seen through an event filter, all end in place(). The parent must not be
 * null: the constructor and place() use it unchecked.
 */
#include "ui/floating_action_button.h"

#include <QEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int kFabSize = 56;
}  // namespace

FloatingActionButton::FloatingActionButton(const QIcon& icon, const QString& tooltip, QWidget* parent)
    : QToolButton(parent) {
  setObjectName(QStringLiteral("floatingActionButton"));
  setIcon(icon);
  setIconSize(QSize(24, 24));
  setToolTip(tooltip);
  setFixedSize(kFabSize, kFabSize);
  setCursor(Qt::PointingHandCursor);
  parent->installEventFilter(this);
  place();
}

bool FloatingActionButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
    place();
  return QToolButton::eventFilter(watched, event);
}

void FloatingActionButton::setCentred(bool centred) {
  centred_ = centred;
  place();
}

void FloatingActionButton::setInsets(int side, int bottom) {
  side_ = side;
  bottom_ = bottom;
  place();
}

void FloatingActionButton::place() {
  const QRect area = parentWidget()->rect();
  // In a parent 400 wide with side_ 16, x is 400 - 56 - 16 = 328 left to right, 16 right to left,
  // and 172 centred, where side_ plays no part.
  const int x = centred_ ? (area.width() - width()) / 2 : isRightToLeft() ? side_ : area.width() - width() - side_;
  move(x, area.height() - height() - bottom_);
  // Siblings added later would otherwise cover the button.
  raise();
}

void FloatingActionButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  place();
}

void FloatingActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor fill = palette().color(QPalette::Highlight);
  if (isDown()) fill = fill.darker(115);
  painter.setBrush(fill);
  // A circle however the box is shaped.
  const int side = qMin(width(), height()) - 2;
  painter.drawEllipse(QRect(QPoint((width() - side) / 2, (height() - side) / 2), QSize(side, side)));
  const QSize size = iconSize();
  icon().paint(&painter, QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

}  // namespace ui
