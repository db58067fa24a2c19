#include "app/ui/widget/network_image.h"

#include <QPainter>
#include <QPointer>
#include <QUrl>

#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/widget/network_image_loader.h"

namespace {
constexpr char32_t kErrorIcon = 0xE000;
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {}

void NetworkImage::setUrl(const QString& url) {
  if (url == url_ && state_ != State::empty) return;
  url_ = url;
  pixmap_ = QPixmap();
  // Only https goes out: certificates are checked, nothing travels in the clear.
  if (url.isEmpty() || !NetworkImageLoader::isLoadable(QUrl(url))) {
    setState(url.isEmpty() ? State::empty : State::failed);
    return;
  }
  if (const QImage image = NetworkImageLoader::instance()->cached(url); !image.isNull()) {
    pixmap_ = QPixmap::fromImage(image);
    setState(State::loaded);
    return;
  }
  setState(State::loading);
  startDetached(load(url));
}

void NetworkImage::setPixmap(const QPixmap& pixmap) {
  url_.clear();
  pixmap_ = pixmap;
  setState(pixmap.isNull() ? State::failed : State::loaded);
}

void NetworkImage::setFit(Fit fit) {
  fit_ = fit;
  update();
}

void NetworkImage::setOpacity(qreal opacity) {
  opacity_ = opacity;
  update();
}

void NetworkImage::setShowsErrorIcon(bool shows) {
  showsErrorIcon_ = shows;
  update();
}

QCoro::Task<> NetworkImage::load(QString url) {
  QPointer<NetworkImage> self(this);
  const QImage image = co_await NetworkImageLoader::load(url);
  // Gone, or a newer address was set meanwhile.
  if (!self || self->url_ != url) co_return;
  self->pixmap_ = QPixmap::fromImage(image);
  self->setState(image.isNull() ? State::failed : State::loaded);
}

void NetworkImage::setState(State state) {
  state_ = state;
  update();
  emit stateChanged(state);
}

void NetworkImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (state_ == State::failed && showsErrorIcon_) {
    const int size = qMax(16, qMin(qMin(width(), height()), 48));
    const QPixmap icon = IconFont::pixmap(kErrorIcon, size, palette().color(QPalette::BrightText), devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2), icon);
    return;
  }
  if (pixmap_.isNull()) return;
  painter.setOpacity(opacity_);
  const QSizeF source = pixmap_.deviceIndependentSize();
  const QSizeF target = source.scaled(size(), fit_ == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  const QRectF area(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
  painter.setClipRect(rect());
  painter.drawPixmap(area, pixmap_, QRectF(QPointF(0, 0), QSizeF(pixmap_.size())));
}
