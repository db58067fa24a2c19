/*
 * Paints a card with a shadow and a gradient face and clips the content to that face. The strip of
 * kShadow at the bottom is left out in three places that must agree: the layout margin, the face
 * in paintEvent and the mask in resizeEvent. Colours are fetched from the theme at each paint.
 */
#include "app/ui/view/settings/gradient_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "reactive/service_locator.h"

namespace {
// Room for the drawn shadow below the card face (elevation 3).
constexpr int kShadow = 3;
}  // namespace

GradientCard::GradientCard(QWidget* content, QWidget* parent)
    : QFrame(parent), theme_(reactive::ServiceLocator::instance().get<MyTheme>()), content_(content) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, kShadow);
  layout->setSpacing(0);
  if (content_) {
    // The face is painted here; the content keeps its own background off.
    content_->setAttribute(Qt::WA_TranslucentBackground);
    content_->setAutoFillBackground(false);
    layout->addWidget(content_);
  }
}

void GradientCard::paintEvent(QPaintEvent*) {
  const ThemeData data = AppTheme::currentThemeData(*theme_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  const QRectF face = QRectF(rect()).adjusted(0, 0, 0, -kShadow);
  painter.setPen(Qt::NoPen);
  // Three translucent layers, shifted down by 3, 2 and 1, overlap into a shadow that is darkest
  // next to the face. The face is painted afterwards and covers the rest of them.
  for (int i = kShadow; i > 0; --i) {
    painter.setBrush(QColor(0, 0, 0, data.dark ? 40 : 22));
    painter.drawRoundedRect(face.translated(0, i), kRadius, kRadius);
  }

  QPainterPath shape;
  shape.addRoundedRect(face, kRadius, kRadius);
  painter.fillPath(shape, AppTheme::diagonalGradient(AppTheme::cardGradientColors(*theme_, data), face));
}

void GradientCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Content is clipped to the rounded face.
  if (!content_) return;
  QPainterPath inner;
  inner.addRoundedRect(QRectF(0, 0, width(), height() - kShadow), kRadius, kRadius);
  // The mask is in the content's own coordinates, hence the start at 0, 0. It does not grow with
  // the widget, so each resize builds a new one.
  content_->setMask(QRegion(inner.toFillPolygon().toPolygon()));
}
