/*
 * Paints the marker at fixed coordinates, ignoring the size passed in, and forces the colour
 * opaque, so a translucent colour still gives a solid marker.
 */
#include "app/ui/widget/marker/custom_marker_icon_painter.h"

#include <QPainter>

void CustomMarkerIconPainter::paint(QPainter& painter, const QSizeF&) const {
  painter.setRenderHint(QPainter::Antialiasing);
  QColor opaque = color;
  opaque.setAlpha(255);
  const QPointF centre(30, 30);
  painter.setPen(QPen(opaque, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 28, 28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(opaque);
  painter.drawEllipse(centre, 14, 14);
}
