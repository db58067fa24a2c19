#pragma once

#include <QPainter>
#include <QPainterPath>
#include <chart/core/types.h>

class QFontMetricsF;

// Small painting helpers shared by every chart family.
namespace chart::draw {

QFont font(const TextStyle& style, double defaultSize, QFont::Weight defaultWeight = QFont::Normal);
inline QColor orDefault(const std::optional<QColor>& c, const QColor& fallback) { return c ? *c : fallback; }
QColor withAlpha(QColor color, double opacity);
// WCAG contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);
// Black or white, whichever contrasts more with `background`: at least 4.58:1 on any colour.
QColor inkOn(const QColor& background);
// `wanted` where it reads on `background` at `least`:1 or more, else inkOn(background).
QColor inkOr(const QColor& wanted, const QColor& background, double least = 4.5);
// A data label's ink on `under`: the colour the client set where it can be read there (2.5:1 or
// more; white on a cream, yellow or peach slice is not), else `ink`, the library's own choice.
QColor labelInk(const std::optional<QColor>& wanted, const QColor& under, const QColor& ink);
QSizeF textSize(const QFont& font, const QString& text);
QSizeF textSize(const QFontMetricsF& metrics, const QString& text);
// Draws text centred on a point.
void text(QPainter& p, const QFont& font, const QColor& color, const QPointF& centre, const QString& text);
QPainterPath shapePath(Shape shape, const QRectF& r);
void shape(QPainter& p, Shape shape, const QRectF& r, const QColor& fill, const QColor& border, double borderWidth);
// "80%" of `whole`, or logical pixels; `fallback` when the text reads as neither.
double length(const QString& text, double whole, double fallback);
// Dash and gap lengths in logical pixels as a pen's pattern, which counts in pen widths.
QVector<qreal> dashes(const QList<qreal>& lengths, double penWidth);
// A solid line that runs along x or y, as the pen would stroke it with a square or flat cap;
// other lines are stroked. Filling its rectangle looks the same and costs a fraction of a
// stroke, which spends a span on every pixel of a long horizontal line.
void straightLine(QPainter& p, const QLineF& line, const QColor& color, double width,
                  Qt::PenCapStyle cap = Qt::SquareCap);
// The outline of `r` as a pen of `width` strokes it, square corners: four bands, each pixel
// covered once. A fifth of a stroke's cost, which walks the whole rectangle's rows.
void rectOutline(QPainter& p, const QRectF& r, const QColor& color, double width);
// The device pixels a painter would blend a solid colour into unchanged by anything but the
// blend itself: a 32-bit image under the raster engine, source over, opaque painter, and only
// pixels wholly inside its clips. There, blendPixel() gives the very pixels the painter would.
// Empty where none.
QRect inPlaceArea(const QPainter& p);
const QImage* inPlaceImage(const QPainter& p);
// Row y of the image the painter draws into, as it draws: never a copy of a shared image.
inline quint32* inPlaceRow(const QImage& image, int y) {
  return reinterpret_cast<quint32*>(const_cast<uchar*>(image.constScanLine(y)));
}
// The raster engine's product of a premultiplied pixel and an 8-bit alpha.
inline quint32 byteMul(quint32 x, quint32 a) {
  quint32 t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}
// A premultiplied pixel `s` over `d`, source over, as the raster engine blends it.
inline void blendPixel(quint32& d, quint32 s) {
  if (s >= 0xff000000u) d = s;
  else if (s) d = s + byteMul(d, qAlpha(~s));
}
// Clears the upper halves of the processor's vector registers where it has them. Some of Qt's
// AVX2 routines (the fill of a widget's background or a solid rectangle, some string work) return
// with them in use, and until they are cleared every scalar floating-point instruction waits on
// them: a chart's arithmetic runs up to three times slower. Called right before long stretches
// of it; a no-op elsewhere.
void clearVectorUpperHalves();
// A point on a circle; degrees clockwise on screen from the positive x direction.
QPointF polar(const QPointF& centre, double radius, double degrees);

}  // namespace chart::draw
