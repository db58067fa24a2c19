/*
 * Draws a checkable button as a sliding switch. The on/off state and the clicks come from
 * QAbstractButton; painting reads that state afresh each time, so nothing here has to be kept in
 * step.
 */
#include "app/ui/widget/mywidget_switch_button.h"

#include <QPainter>

SwitchButton::SwitchButton(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SwitchButton::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

QSize SwitchButton::sizeHint() const { return {46, 28}; }

void SwitchButton::paintEvent(QPaintEvent*) {
  const QColor accent = accent_.value_or(palette().color(QPalette::Highlight));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(3, 6, -3, -6);
  const qreal radius = track.height() / 2;
  QColor trackColor = isChecked() ? accent : palette().color(QPalette::Mid);
  trackColor.setAlphaF(isEnabled() ? 0.55 : 0.25);
  painter.setPen(Qt::NoPen);
  painter.setBrush(trackColor);
  painter.drawRoundedRect(track, radius, radius);

  const qreal thumb = height() - 6;
  // In a right-to-left layout the sides swap, so on means left. At the hinted 46 × 28 the thumb is
  // 22 wide and starts at x = 21 on the right (46 - 22 - 3) or 3 on the left.
  const bool right = isChecked() != isRightToLeft();
  const qreal x = right ? width() - thumb - 3 : 3;
  painter.setBrush(isChecked() ? accent : palette().color(QPalette::Light));
  painter.setPen(QPen(palette().color(QPalette::Shadow), 0.5));
  painter.drawEllipse(QRectF(x, 3, thumb, thumb));
}
