#include "app/ui/view/notification/notification_sync_button.h"

#include <QTransform>
#include <QVariantAnimation>

#include "app/ui/icons/icon_font.h"

namespace {

constexpr char32_t kInboxSyncIcon = 0xE627;  // sync

}  // namespace

NotificationSyncButton::NotificationSyncButton(QWidget* parent)
    : QToolButton(parent), turning_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("notificationSync"));
  setAutoRaise(true);
  setToolTip(QStringLiteral("Sync all notifications with server"));
  setIconSize(QSize(24, 24));
  setIcon(IconFont::themedIcon(kInboxSyncIcon));
  turning_->setStartValue(0.0);
  turning_->setEndValue(360.0);
  turning_->setDuration(1000);
  turning_->setLoopCount(-1);
  connect(turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    QPixmap icon = IconFont::pixmap(kInboxSyncIcon, 24, palette().color(QPalette::WindowText), devicePixelRatioF());
    setIcon(QIcon(icon.transformed(QTransform().rotate(-angle.toDouble()), Qt::SmoothTransformation)));
  });
}

void NotificationSyncButton::setTurning(bool turning) {
  if (turning) {
    if (turning_->state() != QAbstractAnimation::Running) turning_->start();
  } else if (turning_->state() == QAbstractAnimation::Running) {
    turning_->stop();
    setIcon(IconFont::themedIcon(kInboxSyncIcon));
  }
}

bool NotificationSyncButton::isTurning() const { return turning_->state() == QAbstractAnimation::Running; }
