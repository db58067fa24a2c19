/*
 * Paints a rounded panel with a diagonal gradient behind the content it is given.
 */
#include "app/ui/view/settings/bottom_gradient_container.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "reactive/service_locator.h"

BottomGradientContainer::BottomGradientContainer(QWidget* content, qreal radius, QWidget* parent)
    : QFrame(parent), theme_(reactive::ServiceLocator::instance().get<MyTheme>()), radius_(radius) {
  setObjectName(QStringLiteral("bottomGradientContainer"));
  // The corners outside the rounded shape are not painted and have to show what lies behind the
  // panel.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  // Keeps the content off the rounded corners.
  const int margin = int(radius_ / 2);
  // A radius of 25 gives int(12.5) = 12 on each side.
  layout->setContentsMargins(margin, margin, margin, margin);
  if (content) layout->addWidget(content);
}

void BottomGradientContainer::paintEvent(QPaintEvent*) {
  // Read at each paint, so a repaint after a theme change picks up the new colours.
  const ThemeData data = AppTheme::currentThemeData(*theme_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), radius_, radius_);
  painter.fillPath(shape, AppTheme::diagonalGradient(AppTheme::bottomGradientColors(*theme_, data), QRectF(rect())));
}
