#include "core/text_cache.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/draw.h"

namespace chart {
namespace {

// A few labels per build: the tables stay small unless the texts change at every build.
constexpr qsizetype kTexts = 512;
constexpr std::size_t kFonts = 8;

}  // namespace

TextCache::Texts& TextCache::of(const QFont& font) {
  for (Texts& t : fonts_)
    if (t.font == font) return t;
  if (fonts_.size() >= kFonts) fonts_.erase(fonts_.begin());
  Texts& t = fonts_.emplace_back();
  t.font = font;
  return t;
}

QSizeF TextCache::size(const QFont& font, const QString& text) {
  Texts& t = of(font);
  const auto known = t.sizes.constFind(text);
  if (known != t.sizes.constEnd()) return *known;
  if (t.sizes.size() > kTexts) t.sizes.clear();
  return *t.sizes.insert(text, draw::textSize(font, text));
}

void TextCache::drawLine(QPainter& p, const QPointF& at, const QString& text) {
  // Under a scale (a device pixel ratio) the glyphs laid out once land a fraction of a pixel
  // away from where drawText puts them: there the text is laid out as it is drawn.
  if (p.deviceTransform().type() > QTransform::TxTranslate || text.contains(QLatin1Char('\n'))) {
    p.drawText(at, text);
    return;
  }
  Texts& t = of(p.font());
  if (!t.ascent) t.ascent = QFontMetricsF(p.font()).ascent();
  auto line = t.lines.find(text);
  if (line == t.lines.end()) {
    if (t.lines.size() > kTexts) t.lines.clear();
    // Laid out by its first drawing, in the painter's font.
    line = t.lines.insert(text, QStaticText(text));
    line->setTextFormat(Qt::PlainText);
    line->setPerformanceHint(QStaticText::AggressiveCaching);
  }
  // A static text stands at its top left: its baseline one ascent below.
  p.drawStaticText(QPointF(at.x(), at.y() - *t.ascent), *line);
}

}  // namespace chart
