/*
 * Renders each marker colour once into an in-memory PNG: initialize() fills the static arrays
 * through createCustomMarkerIcon(), which paints on a transparent image and encodes it.
 */
#include "app/ui/widget/marker/marker_icons.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "app/ui/widget/marker/custom_marker_icon_painter.h"

QByteArray MarkerIcons::red;
QByteArray MarkerIcons::green;
QByteArray MarkerIcons::yellow;

void MarkerIcons::initialize() {
  if (!red.isEmpty()) return;
  red = createCustomMarkerIcon(QColor::fromRgba(0xFFF44336));
  green = createCustomMarkerIcon(QColor::fromRgba(0xFF4CAF50));
  yellow = createCustomMarkerIcon(QColor::fromRgba(0xFFFFEB3B));
}

QByteArray MarkerIcons::createCustomMarkerIcon(const QColor& color) {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The braces end the painter before save() reads the image it was painting on.
    QPainter painter(&image);
    CustomMarkerIconPainter(color).paint(painter, QSizeF(60, 60));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
