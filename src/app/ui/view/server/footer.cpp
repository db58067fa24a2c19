/*
 * Fits a logo into a box measured from the screen and paints it centred in the widget. The box is
 * usable only after setScreenSize.
 */
#include "app/ui/view/server/footer.h"

#include <QPainter>

#include "app/ui/resources/app_images.h"

Footer::Footer(QWidget* parent) : QWidget(parent) {
  initAppImages();
  setObjectName(QStringLiteral("footer"));
  logo_ = appImage(QLatin1String(kLogo));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Footer::setScreenSize(const QSize& screen) {
  screen_ = screen;
  setFixedHeight(qRound(screen.height() * 0.10));
  update();
}

QRectF Footer::logoRect() const {
  if (logo_.isNull()) return {};
  const QSizeF box(screen_.width() * 0.40, screen_.height() * 0.04);
  // On a 400 by 800 screen the box is 160 by 32, so a 200 by 50 logo becomes 128 by 32.
  const QSizeF fitted = logo_.deviceIndependentSize().scaled(box, Qt::KeepAspectRatio);
  return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void Footer::paintEvent(QPaintEvent*) {
  if (logo_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(logoRect(), logo_, QRectF(QPointF(0, 0), QSizeF(logo_.size())));
}
