#include "samples/pdf/pdf_sample_assets.h"

#include <QFile>
#include <stdexcept>

// Q_INIT_RESOURCE must run outside any namespace; the assets live in a static library.
static void initPdfSampleAssets() {
  static const bool done = [] {
    Q_INIT_RESOURCE(pdf);
    return true;
  }();
  (void)done;
}

QByteArray readSampleAsset(const QString& path) {
  initPdfSampleAssets();
  QFile file(QStringLiteral(":/") + path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Missing asset: " + path.toStdString());
  return file.readAll();
}
