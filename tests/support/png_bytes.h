#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

// `image` as the bytes of a file of `format` ("PNG", "JPEG", "BMP", ...).
inline QByteArray imageBytes(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// `image` as the bytes of a PNG file.
inline QByteArray pngBytes(const QImage& image) { return imageBytes(image, "PNG"); }

// A PNG as base64, as the server sends pictures: `colour` with a white stripe at the left, so
// that the picture is not one flat colour.
inline QString stripedBase64Png(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QPainter(&image).fillRect(0, 0, size.width() / 10, size.height(), Qt::white);
  return QString::fromLatin1(pngBytes(image).toBase64());
}
