#include "samples/pdf/pdf_sample_assets.h"

#include <QFile>
#include <QFuture>
#include <QPair>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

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

QCoro::Task<QByteArray> madeOnWorker(const std::function<QByteArray()>& make) {
  // The worker owns its copy of `make`; the result (bytes, or why there are none) comes back to
  // the calling thread.
  const QFuture<QPair<QByteArray, QString>> making = QtConcurrent::run([make]() -> QPair<QByteArray, QString> {
    try {
      return {make(), QString()};
    } catch (const std::exception& error) {
      return {QByteArray(), QString::fromUtf8(error.what()).prepend(QLatin1Char(' '))};
    }
  });
  const QPair<QByteArray, QString> made = co_await making;
  if (!made.second.isEmpty()) throw std::runtime_error(made.second.mid(1).toStdString());
  co_return made.first;
}
