/*
 * Paints the biometric sign from the widget's palette on each paint event, so it follows the
 * current text colour without storing any.
 */
#include "app/ui/view/login/my_biometric_symbol.h"

#include <QPainter>

#include "app/ui/icons/icon_font.h"

namespace {
constexpr char32_t kSatisfiedFace = 0xE813;
constexpr qreal kBar = 20;
constexpr qreal kThickness = 2.5;
constexpr int kFaceSize = 40;
}  // namespace

MyBiometricSymbol::MyBiometricSymbol(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myBiometricSymbol"));
  setFixedSize(kSize, kSize);
}

void MyBiometricSymbol::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(0.7);
  const QColor color = palette().color(QPalette::WindowText);
  const qreal s = kSize;
  // Each corner: one horizontal and one vertical bar meeting at the corner.
  for (const QPointF corner : {QPointF(0, 0), QPointF(s, 0), QPointF(0, s), QPointF(s, s)}) {
    // Bars start at the left or top edge, or end at the opposite one: for the corner (70, 70) the
    // horizontal bar starts at (50, 67.5) and the vertical one at (67.5, 50).
    const qreal x = corner.x() == 0 ? 0 : s - kBar;
    const qreal y = corner.y() == 0 ? 0 : s - kThickness;
    painter.fillRect(QRectF(x, y, kBar, kThickness), color);
    const qreal vx = corner.x() == 0 ? 0 : s - kThickness;
    const qreal vy = corner.y() == 0 ? 0 : s - kBar;
    painter.fillRect(QRectF(vx, vy, kThickness, kBar), color);
  }
  // The pixmap is made for the screen's pixel ratio to stay sharp, and sits (70 - 40) / 2 = 15
  // from the left and top.
  const QPixmap face = IconFont::pixmap(kSatisfiedFace, kFaceSize, color, devicePixelRatioF());
  painter.drawPixmap(QPointF((s - kFaceSize) / 2, (s - kFaceSize) / 2), face);
}
