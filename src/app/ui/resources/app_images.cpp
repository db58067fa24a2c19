#include "app/ui/resources/app_images.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QtGlobal>
#include <utility>

// Q_INIT_RESOURCE must run outside any namespace; the images live in a static library.
void initAppImages() {
  static const bool done = [] {
    Q_INIT_RESOURCE(images);
    return true;
  }();
  (void)done;
}

QPixmap appImage(const QString& path) {
  initAppImages();
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  // With the format given and nothing guessed, only the decoder of that format is asked.
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  // A file whose suffix does not name its format is still read by its content.
  if (image.isNull()) image = QImageReader(path).read();
  return QPixmap::fromImage(std::move(image));
}
