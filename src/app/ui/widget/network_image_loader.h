#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class QUrl;

// The program's cached network-image loader: images of https addresses only (certificates
// validated like every other call, no bearer header), an answer of at most kMaxBytes and a
// picture of at most kMaxPixels, kept in memory by address once loaded. Main thread only.
class NetworkImageLoader {
 public:
  static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;
  static constexpr qint64 kMaxPixels = 40'000'000;
  static constexpr int kCacheKilobytes = 64 * 1024;

  // The one loader, kept in the dependency container.
  static std::shared_ptr<NetworkImageLoader> instance();
  // Whether `url` may be loaded at all: https with a host. No other address ever goes out.
  static bool isLoadable(const QUrl& url);

  // The image of `url` when it was loaded before, else a null image.
  QImage cached(const QString& url) const;
  // The image of `url` from the cache or the network; a null image when it cannot be had.
  static QCoro::Task<QImage> load(QString url);

 private:
  QCache<QString, QImage> cache_{kCacheKilobytes};
};
