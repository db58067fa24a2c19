#include "app/ui/widget/network_image_loader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <qcoro/qcorofuture.h>

#include "helpers/my_http.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
#include "reactive/container.h"

namespace {
// How long a shutdown waits for the cancelled calls to unwind.
constexpr int kShutdownMs = 3000;
}  // namespace

NetworkImageLoader::NetworkImageLoader() : tlsReady_(MyHttpSettings::global().trustList()->tlsReady()) {}

NetworkImageLoader::~NetworkImageLoader() { shutdown(); }

std::shared_ptr<NetworkImageLoader> NetworkImageLoader::instance() {
  auto& container = reactive::Container::instance();
  container.lazyPut<NetworkImageLoader>([] { return std::make_shared<NetworkImageLoader>(); }, true);
  return container.find<NetworkImageLoader>();
}

bool NetworkImageLoader::isLoadable(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QImage NetworkImageLoader::cached(const QString& url) const {
  const QImage* image = cache_.object(url);
  return image ? *image : QImage();
}

bool NetworkImageLoader::Turn::await_ready() const noexcept {
  return loader->shutDown_ || loader->inFlight_ < kLoadsAtOnce;
}

void NetworkImageLoader::giveTurn() {
  if (waiting_.empty()) return;
  const std::coroutine_handle<> next = waiting_.front();
  waiting_.pop_front();
  next.resume();
}

void NetworkImageLoader::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Aborting a reply ends its call; the waiting loads see shutDown_ and end at once.
  cancel_.cancel();
  while (!waiting_.empty()) giveTurn();
  // A cancelled call may end on a queued signal: deliver those until every call has let go of
  // the client, so none outlives the loader.
  const QDeadlineTimer deadline(kShutdownMs);
  while (inFlight_ > 0 && !deadline.hasExpired()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (inFlight_ > 0) QThread::yieldCurrentThread();
  }
  client_.reset();
  // The calls handed their replies and the network manager to deleteLater. With no event loop
  // running (at exit) none would delete them, and the manager's thread would outlive the
  // network stack: delete them now.
  if (QThread::currentThread()->loopLevel() == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QCoro::Task<QImage> NetworkImageLoader::load(QString url) {
  // The container keeps the loader; a load holds no strong reference, so clearing the container
  // shuts the loader down and that ends the load.
  NetworkImageLoader* loader = instance().get();
  if (const QImage image = loader->cached(url); !image.isNull()) co_return image;
  if (!isLoadable(QUrl(url))) co_return QImage();
  co_return co_await loader->fetch(std::move(url));
}

QCoro::Task<QImage> NetworkImageLoader::fetch(QString url) {
  // Expires with the loader: after each wait, nothing of it is touched once it is gone.
  const std::weak_ptr<const int> alive = life_;
  if (!client_) {
    // A copy of the future: it stays valid in this frame should the loader go meanwhile.
    const QFuture<void> tlsReady = tlsReady_;
    co_await tlsReady;
    if (alive.expired() || shutDown_) co_return QImage();
    if (!client_) client_ = MyHttpSettings::global().createHttpClient();
  }
  co_await Turn{this};
  if (alive.expired() || shutDown_) co_return QImage();
  ++inFlight_;
  QByteArray body;
  try {
    const http::Response response = co_await client_->get(url, {}, {}, cancel_);
    body = response.rawBody;
  } catch (const std::exception&) {
  }
  if (alive.expired()) co_return QImage();
  --inFlight_;
  giveTurn();
  if (alive.expired() || shutDown_ || body.isEmpty() || body.size() > kMaxBytes) co_return QImage();
  const PictureDecoder::Result decoded = co_await PictureDecoder::decodeLater(body);
  // Nothing is shown once the loader went: its page is going too.
  if (alive.expired() || shutDown_ || decoded.image.isNull()) co_return QImage();
  // Made ready for the display on the pool too, so the window's thread only wraps it in a pixmap.
  // The worker writes `shown` before the run ends, and this frame reads it only after.
  auto shown = std::make_shared<QImage>(decoded.image);
  std::function<void()> convert = [shown] {
    try {
      *shown = PictureDecoder::inDisplayFormat(*shown);
    } catch (const std::bad_alloc&) {
      *shown = QImage();
    }
  };
  // The image and its converted copy, at once.
  co_await PicturePool::instance()->run(2 * shown->sizeInBytes(), std::move(convert));
  if (alive.expired() || shutDown_ || shown->isNull()) co_return QImage();
  cache_.insert(url, new QImage(*shown), int(qMax<qsizetype>(1, shown->sizeInBytes() / 1024)));
  co_return *shown;
}
