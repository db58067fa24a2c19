#include "app/ui/widget/network_image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>
#include <exception>

#include "helpers/my_http.h"
#include "reactive/container.h"

namespace {

QImage decodeBounded(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.size() > NetworkImageLoader::kMaxBytes) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  // The header's size is checked before any pixel is decoded.
  const QSize size = reader.size();
  if (!size.isValid() || qint64(size.width()) * size.height() > NetworkImageLoader::kMaxPixels) return {};
  return reader.read();
}

}  // namespace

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

QCoro::Task<QImage> NetworkImageLoader::load(QString url) {
  const std::weak_ptr<NetworkImageLoader> loader = instance();
  if (const QImage image = loader.lock()->cached(url); !image.isNull()) co_return image;
  if (!isLoadable(QUrl(url))) co_return QImage();
  QImage image;
  try {
    const auto client = MyHttpSettings::global().createHttpClient();
    const http::Response response = co_await client->get(url);
    image = decodeBounded(response.rawBody);
  } catch (const std::exception&) {
  }
  // The container may have been cleared meanwhile; the image still goes to the caller.
  if (const auto self = loader.lock(); self && !image.isNull())
    self->cache_.insert(url, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
  co_return image;
}
