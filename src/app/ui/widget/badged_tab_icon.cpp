#include "app/ui/widget/badged_tab_icon.h"

#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/theme_data.h"

namespace {

constexpr int kGlyph = 28;
constexpr int kBadgeHeight = 14;

}  // namespace

QIcon badgedTabIcon(char32_t code, int count, const QColor& colour) {
  const qreal ratio = 2.0;
  const int width = kBadgedTabIconSize.width();
  QPixmap pixmap(qRound(width * ratio), qRound(kGlyph * ratio));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The glyph stands centred; the counter may reach past it towards the leading side.
  const int glyphLeft = (width - kGlyph) / 2;
  painter.drawPixmap(glyphLeft, 0, IconFont::pixmap(code, kGlyph, colour, ratio));
  if (count > 0) {
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    const QString text = count > 999 ? QStringLiteral("999+") : QString::number(count);
    // A pixel clear of each side of the icon, so neither rounded end is cut.
    const int w = std::min(width - 2, std::max(kBadgeHeight, QFontMetrics(font).horizontalAdvance(text) + 8));
    const QRect badge(std::max(1, glyphLeft + kGlyph - w), 0, w, kBadgeHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCounterFill));
    painter.drawRoundedRect(badge, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    painter.setPen(QColor::fromRgba(kCounterText));
    painter.drawText(badge, Qt::AlignCenter, text);
  }
  painter.end();
  return QIcon(pixmap);
}
