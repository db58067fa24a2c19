/*
 * Shows one picture scaled into the widget, either loaded by address or handed over as a pixmap.
 * setUrl() settles at once on a refused or cached address and otherwise starts load(); each
 * outcome goes through setState(), which repaints and tells listeners. url_ names the picture
 * wanted now, and a finished load is compared with it before it may show.
 */
#include "app/ui/widget/network_image.h"

#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/widget/network_image_loader.h"

namespace {
constexpr char32_t kErrorIcon = 0xE000;
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {}

void NetworkImage::setUrl(const QString& url) {
  // Setting the same address again starts nothing, even when its load failed.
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
  // The state is set before the load starts, as a load that ends at once would otherwise have its
  // result overwritten by `loading`.
  setState(State::loading);
  startDetached(load(url));
}

void NetworkImage::setPixmap(const QPixmap& pixmap) {
  // With the address cleared, a load still under way no longer matches url_ and cannot replace
  // this picture.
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

void NetworkImage::setLegibleOn(QPalette::ColorRole role) {
  legibleOn_ = role;
  update();
}

const QPixmap& NetworkImage::shownPixmap() {
  if (!legibleOn_ || pixmap_.isNull()) return pixmap_;
  const QColor background = palette().color(*legibleOn_);
  if (background.lightness() >= 128) return pixmap_;
  // The copy is reused until the picture or the background colour changes, so a theme switch makes
  // a new one at the next paint.
  if (!legible_.isNull() && legibleSource_ == pixmap_.cacheKey() && legibleBackground_ == background.rgb())
    return legible_;
  // Not premultiplied, so the colour bits are the true colour and can be swapped without touching
  // alpha.
  QImage image = pixmap_.toImage().convertToFormat(QImage::Format_ARGB32);
  // A logo has few colours (its edges add some): each is worked out once.
  QHash<QRgb, QRgb> lighter;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      // Pixels that differ only in alpha share one entry: 0x80112233 is looked up as 0xFF112233,
      // and its 0x80 is put back below.
      const QRgb opaque = line[x] | 0xFF000000u;
      auto found = lighter.constFind(opaque);
      if (found == lighter.constEnd())
        found = lighter.insert(opaque, ThemeData::legibleOn(QColor(opaque), background, 3.0).rgb());
      line[x] = (*found & 0x00FFFFFFu) | (line[x] & 0xFF000000u);
    }
  }
  legible_ = QPixmap::fromImage(image);
  legible_.setDevicePixelRatio(pixmap_.devicePixelRatio());
  legibleSource_ = pixmap_.cacheKey();
  legibleBackground_ = background.rgb();
  return legible_;
}

// `url` is taken by value so that the frame has its own copy after the wait.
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
    // As large as the shorter side, within 16 to 48: a 100 × 30 widget gets 30, a 10 × 10 one gets
    // 16.
    const int size = qMax(16, qMin(qMin(width(), height()), 48));
    const QPixmap icon = IconFont::pixmap(kErrorIcon, size, palette().color(QPalette::BrightText), devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2), icon);
    return;
  }
  const QPixmap& shown = shownPixmap();
  if (shown.isNull()) return;
  painter.setOpacity(opacity_);
  const QSizeF source = shown.deviceIndependentSize();
  // A 200 × 100 picture in a 100 × 100 widget: cover keeps 200 × 100 and starts at x = -50, the
  // overhang being clipped; contain gives 100 × 50 at y = 25.
  const QSizeF target =
      source.scaled(size(), fit_ == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  const QRectF area(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
  painter.setClipRect(rect());
  // The target is in logical units but the source rectangle is in the pixmap's own pixels, hence
  // size() here and not `source`.
  painter.drawPixmap(area, shown, QRectF(QPointF(0, 0), QSizeF(shown.size())));
}
