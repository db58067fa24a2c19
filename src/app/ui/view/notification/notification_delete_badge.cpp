#include "app/ui/view/notification/notification_delete_badge.h"

#include <QPainter>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/theme_data.h"

NotificationDeleteBadge::NotificationDeleteBadge(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("notificationDeleteBadge"));
  setAutoRaise(true);
  setIcon(IconFont::themedIcon(0xE872));
  setIconSize(QSize(24, 24));
  setFixedSize(40, 36);
}

void NotificationDeleteBadge::setCount(int count) {
  if (count_ == count) return;
  count_ = count;
  // The number is painted in the badge; as the button's text (never drawn, the button shows its
  // icon only) it is what a screen reader says.
  setText(count > 0 ? QString::number(count) : QString());
  update();
}

void NotificationDeleteBadge::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (count_ == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(12);
  // Bold like every counter: a regular stroke of white on red barely reaches its colour.
  font.setBold(true);
  painter.setFont(font);
  const QString text = QString::number(count_);
  const int size = std::max(16, QFontMetrics(font).horizontalAdvance(text) + 6);
  const QRect circle(width() - size, 0, size, 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kCounterFill));
  painter.drawRoundedRect(circle, 8, 8);
  painter.setPen(QColor::fromRgba(kCounterText));
  painter.drawText(circle, Qt::AlignCenter, text);
}
