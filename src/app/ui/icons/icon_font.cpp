/*
 * Finds the icon font and turns its code points into pixmaps and QIcons. The font is registered on
 * first use, which needs a running QGuiApplication, and all calls then share the cached family
 * name. Pixmaps and the QIcon engine draw through one routine, which falls back to a framed
 * question mark when the glyph is missing. The engine keeps a code point and a colour source, not
 * a picture, so size, palette and direction are settled at each paint.
 */
#include "app/ui/icons/icon_font.h"

#include <algorithm>
#include <optional>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QRawFont>
#include <QStandardPaths>

namespace {

constexpr const char* kFontFolder = "fonts/truetype/material-design-icons-iconfont/";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/material-design-icons-iconfont/";

// Tries the standard data folders first and the Debian path last. A file that exists but yields no
// font family is passed over for the next candidate; the result is empty when all fail.
QString loadFamily() {
  QStringList candidates = QStandardPaths::locateAll(
      QStandardPaths::GenericDataLocation, QString::fromLatin1(kFontFolder) + QLatin1String(IconFont::kFileName));
  candidates.append(QString::fromLatin1(kDebianPath) + QLatin1String(IconFont::kFileName));
  for (const QString& path : candidates) {
    if (!QFile::exists(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id >= 0) {
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.first();
    }
  }
  qWarning("Icon font %s not found (package fonts-material-design-icons-iconfont); icons show as '?'.",
           IconFont::kFileName);
  return {};
}

void paintIcon(QPainter& painter, const QRectF& rect, char32_t codePoint, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color);
  // The shorter side sets the size, so a 40 × 24 rect gets a centred 24-pixel glyph.
  const int side = int(std::min(rect.width(), rect.height()));
  if (IconFont::hasIcon(codePoint)) {
    painter.setFont(IconFont::font(side));
    painter.drawText(rect, Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
  } else {
    // The inset keeps the pen's stroke inside the rect: for 24 × 24 the frame is 21 × 21 with
    // corner radius 4, and the mark's font size is 16.
    const QRectF frame = rect.adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(frame, side / 6.0, side / 6.0);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, side * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, QStringLiteral("?"));
  }
  painter.restore();
}

// Draws the glyph at whatever size the icon is asked for, in a fixed colour or in a colour of
// the application's palette as it is at that moment.
class GlyphIconEngine : public QIconEngine {
 public:
  GlyphIconEngine(char32_t codePoint, const QColor& color, Qt::LayoutDirection direction)
      : codePoint_(codePoint), color_(color), direction_(direction) {}
  GlyphIconEngine(char32_t codePoint, QPalette::ColorRole role, Qt::LayoutDirection direction)
      : codePoint_(codePoint), role_(role), direction_(direction) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    if (mirrored()) {
      const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
      // Rendered in device pixels and then labelled with the ratio: at ratio 2 a 24 × 24 rect gets
      // a 48 × 48 pixmap.
      QPixmap pm = pixmap(rect.size() * ratio, mode, state);
      pm.setDevicePixelRatio(ratio);
      painter->drawPixmap(rect, pm);
      return;
    }
    paintIcon(*painter, rect, codePoint_, colorFor(mode));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    {
      // The painter must end before the pixmap is read or returned, hence the inner block.
      QPainter painter(&pm);
      paintIcon(painter, QRect(QPoint(0, 0), size), codePoint_, colorFor(mode));
    }
    // The picture of the glyph turned over, so both directions match pixel for pixel.
    return mirrored() ? QPixmap::fromImage(pm.toImage().mirrored(true, false)) : pm;
  }

  QIconEngine* clone() const override { return new GlyphIconEngine(*this); }
  QString key() const override { return QStringLiteral("veltrane-glyph"); }

 private:
  QColor colorFor(QIcon::Mode mode) const {
    QColor color = role_ ? QGuiApplication::palette().color(*role_) : color_;
    // Scales the colour's own alpha, so a half-transparent colour ends at 0.19.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.38f);
    return color;
  }
  bool mirrored() const {
    return (direction_ == Qt::LayoutDirectionAuto ? QGuiApplication::layoutDirection() : direction_) == Qt::RightToLeft;
  }

  char32_t codePoint_;
  QColor color_;
  std::optional<QPalette::ColorRole> role_;
  Qt::LayoutDirection direction_;
};

}  // namespace

QString IconFont::family() {
  // The search runs once and a failure is kept too, so a font installed later is found only after
  // a restart.
  static const QString family = loadFamily();
  return family;
}

bool IconFont::isAvailable() { return !family().isEmpty(); }

QFont IconFont::font(int pixelSize) {
  QFont font(family());
  font.setPixelSize(std::max(1, pixelSize));
  font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must not borrow another font's
  return font;
}

bool IconFont::hasIcon(char32_t codePoint) {
  // Availability comes first: without a family name Qt would pick a default font and the answer
  // would be about that one.
  return isAvailable() && QRawFont::fromFont(font(24)).supportsCharacter(uint(codePoint));
}

QPixmap IconFont::pixmap(char32_t codePoint, int size, const QColor& color, qreal devicePixelRatio) {
  // Size 24 at ratio 1.5 gives 36 × 36 pixels. The ratio is set only after painting, so the
  // painter works in plain device pixels.
  const int side = std::max(1, qRound(size * devicePixelRatio));
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  {
    QPainter painter(&pm);
    paintIcon(painter, QRectF(0, 0, side, side), codePoint, color);
  }
  pm.setDevicePixelRatio(devicePixelRatio);
  return pm;
}

QIcon IconFont::icon(char32_t codePoint, const QColor& color, Qt::LayoutDirection direction) {
  return QIcon(new GlyphIconEngine(codePoint, color, direction));
}

QIcon IconFont::themedIcon(char32_t codePoint, QPalette::ColorRole role, Qt::LayoutDirection direction) {
  return QIcon(new GlyphIconEngine(codePoint, role, direction));
}

char32_t IconFont::logoutIcon() {
  constexpr char32_t kLogout = 0xE9BA;
  constexpr char32_t kExitToApp = 0xE879;
  // Without the font this also gives kExitToApp, which is then drawn as the question mark.
  return hasIcon(kLogout) ? kLogout : kExitToApp;
}
