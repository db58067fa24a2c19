#include "app/ui/widget/badged_tab_icon.h"

#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/theme_data.h"

namespace {

constexpr int kGlyph = 28;
constexpr int kBadgeHeight = 14;

// Paints the icon at the size it is asked for. A QIcon made from a pixmap leaves an entry in the
// shared pixmap cache each time it is painted, and a badge changes with every Sync: the heap grew
// with each until that cache was full. This engine holds no picture and leaves none behind.
class BadgedTabIconEngine : public QIconEngine {
 public:
  BadgedTabIconEngine(char32_t code, int count, const QColor& colour) : code_(code), count_(count), colour_(colour) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pm);
  }

  // `size` in device pixels; the picture is laid out on kBadgedTabIconSize and scaled to it.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    const qreal ratio =
        std::min(qreal(size.width()) / kBadgedTabIconSize.width(), qreal(size.height()) / kBadgedTabIconSize.height());
    if (ratio <= 0) return pm;
    pm.setDevicePixelRatio(ratio);
    QPainter painter(&pm);
    if (mode == QIcon::Disabled) painter.setOpacity(0.38);
    draw(painter, ratio);
    painter.end();
    pm.setDevicePixelRatio(1.0);
    return pm;
  }

  QIconEngine* clone() const override { return new BadgedTabIconEngine(*this); }
  QString key() const override { return QStringLiteral("veltrane-badged-tab"); }

 private:
  void draw(QPainter& painter, qreal ratio) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = kBadgedTabIconSize.width();
    // The glyph stands centred; the counter may reach past it towards the leading side.
    const int glyphLeft = (width - kGlyph) / 2;
    painter.drawPixmap(glyphLeft, 0, IconFont::pixmap(code_, kGlyph, colour_, ratio));
    if (count_ <= 0) return;
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    const QString text = count_ > 999 ? QStringLiteral("999+") : QString::number(count_);
    // A pixel clear of each side of the icon, so neither rounded end is cut.
    const int w = std::min(width - 2, std::max(kBadgeHeight, QFontMetrics(font).horizontalAdvance(text) + 8));
    const QRect badge(std::max(1, glyphLeft + kGlyph - w), 0, w, kBadgeHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCounterFill));
    painter.drawRoundedRect(badge, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    painter.setPen(QColor::fromRgba(kCounterText));
    painter.drawText(badge, Qt::AlignCenter, text);
  }

  char32_t code_;
  int count_;
  QColor colour_;
};

}  // namespace

QIcon badgedTabIcon(char32_t code, int count, const QColor& colour) {
  return QIcon(new BadgedTabIconEngine(code, count, colour));
}
