#pragma once

#include <QCache>
#include <QFuture>
#include <QImage>
#include <QString>
#include <coroutine>
#include <deque>
#include <memory>
#include <qcoro/qcorotask.h>

#include <http/cancel_token.h>

class QUrl;

namespace http {
class Client;
}

// The program's cached network-image loader: images of https addresses only (certificates
// validated like every other call, no bearer header), an answer of at most kMaxBytes and a
// picture within the picture decoder's limits, decoded on a worker thread and kept in memory by
// address once loaded. One HTTP client serves every image, with at most kLoadsAtOnce calls in
// flight; the others wait their turn. Its TLS set-up runs on a worker and its client is made on
// the first load after it, so making the loader costs the window's thread nothing. Main thread
// only.
class NetworkImageLoader {
 public:
  static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;
  static constexpr int kCacheKilobytes = 64 * 1024;
  static constexpr int kLoadsAtOnce = 6;

  NetworkImageLoader();
  // Shuts down first.
  ~NetworkImageLoader();
  NetworkImageLoader(const NetworkImageLoader&) = delete;
  NetworkImageLoader& operator=(const NetworkImageLoader&) = delete;

  // The one loader, kept in the dependency container.
  static std::shared_ptr<NetworkImageLoader> instance();
  // Whether `url` may be loaded at all: https with a host. No other address ever goes out.
  static bool isLoadable(const QUrl& url);

  // The image of `url` when it was loaded before, else a null image.
  QImage cached(const QString& url) const;
  // The image of `url` from the cache or the network; a null image when it cannot be had.
  static QCoro::Task<QImage> load(QString url);

  // Cancels every load in flight or waiting (each ends with a null image) and takes the client
  // and its network manager down before it returns, so no network thread outlives the loader.
  // Later loads end at once with a null image.
  void shutdown();
  int loadsInFlight() const { return inFlight_; }

 private:
  // Suspends a load until fewer than kLoadsAtOnce calls are in flight or the loader shuts down.
  struct Turn {
    NetworkImageLoader* loader;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> waiting) { loader->waiting_.push_back(waiting); }
    void await_resume() const noexcept {}
  };

  QCoro::Task<QImage> fetch(QString url);
  // Resumes the load that waited longest, if any.
  void giveTurn();

  QCache<QString, QImage> cache_{kCacheKilobytes};
  // The process's TLS back end and default settings, loaded once on a worker.
  QFuture<void> tlsReady_;
  std::unique_ptr<http::Client> client_;
  http::CancelToken cancel_;
  int inFlight_ = 0;
  std::deque<std::coroutine_handle<>> waiting_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  bool shutDown_ = false;
};
