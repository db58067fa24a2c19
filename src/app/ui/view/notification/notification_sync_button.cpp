/*
 * Shows a still sync icon, or runs through a set of pre-turned copies of it while turning is on.
 * setTurning prepares the frames and starts an endless animation, whose angle showFrame turns into
 * the index of a frame. The tint and pixel ratio the frames were drawn with are kept, so that
 * later runs can use them again.
 */
#include "app/ui/view/notification/notification_sync_button.h"

#include <QTransform>
#include <QVariantAnimation>

#include "app/ui/icons/icon_font.h"

namespace {

constexpr char32_t kInboxSyncIcon = 0xE627;  // sync
constexpr int kTurnFrames = 36;              // 10 degrees apart: smooth at this size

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
  // A loop count of -1 repeats the turn until stop() is called, one turn a second.
  turning_->setLoopCount(-1);
  connect(turning_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& angle) { showFrame(angle.toDouble()); });
}

void NotificationSyncButton::setTurning(bool turning) {
  if (turning) {
    // A repeated call during a turn must not restart the animation, or the icon would jump back to
    // its first frame.
    if (turning_->state() == QAbstractAnimation::Running) return;
    makeFrames();
    // Stopping puts the still icon back without touching shown_, so the old index is cleared here.
    // Otherwise showFrame could take frame 0 for already shown and skip it.
    shown_ = -1;
    showFrame(0);
    turning_->start();
  } else if (turning_->state() == QAbstractAnimation::Running) {
    turning_->stop();
    setIcon(IconFont::themedIcon(kInboxSyncIcon));
  }
}

void NotificationSyncButton::makeFrames() {
  // Made again only when the palette or the screen's pixel ratio changed since.
  const QColor color = palette().color(QPalette::WindowText);
  const qreal ratio = devicePixelRatioF();
  if (!frames_.isEmpty() && color == framesColor_ && ratio == framesRatio_) return;
  const QPixmap still = IconFont::pixmap(kInboxSyncIcon, 24, color, ratio);
  frames_.clear();
  // The angles are negative, which turns the icon anticlockwise: frame 9 stands at -90 degrees.
  for (int i = 0; i < kTurnFrames; ++i)
    frames_.append(QIcon(still.transformed(QTransform().rotate(-360.0 * i / kTurnFrames), Qt::SmoothTransformation)));
  framesColor_ = color;
  framesRatio_ = ratio;
}

void NotificationSyncButton::showFrame(double angle) {
  if (frames_.isEmpty()) return;
  // With 36 frames, 95 degrees gives 9.5 and so frame 9. The end value 360 gives 36, which the
  // remainder brings back to frame 0 instead of past the end of the list.
  const qsizetype frame = qsizetype(angle * double(frames_.size()) / 360.0) % frames_.size();
  if (frame == shown_) return;
  shown_ = frame;
  setIcon(frames_.at(frame));
}

bool NotificationSyncButton::isTurning() const { return turning_->state() == QAbstractAnimation::Running; }
