#include "core/draw.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QtMath>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <algorithm>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CHART_CLEAR_UPPER_HALVES 1
#endif

namespace chart::draw {
namespace {

#ifdef CHART_CLEAR_UPPER_HALVES
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }
#endif

int fixed16(double v) {
  const double f = v * 65536.;
  if (f > double(INT_MAX)) return INT_MAX;
  if (f < double(INT_MIN)) return -INT_MAX;
  return int(f);
}

// The painter's image where the engine's steps for an upright bar can be repeated: the raster
// engine on a premultiplied or opaque image, anti-aliased, opaque, source-over.
const QImage* uprightTarget(const QPainter& p) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return nullptr;
  const auto* target = static_cast<const QImage*>(engine->paintDevice());
  if (target->format() != QImage::Format_ARGB32_Premultiplied && target->format() != QImage::Format_RGB32)
    return nullptr;
  if (!p.testRenderHint(QPainter::Antialiasing) || p.opacity() != 1 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  return target;
}

// The bar in device pixels as the engine steps it: from `left` to `right`, from pa down to pb.
struct UprightSpan {
  QPointF pa, pb;
  double left = 0, right = 0;
};

// None where the painter is turned or mirrored, the clip is more than one rectangle, or the bar
// comes near the device's or the clip's edge.
std::optional<UprightSpan> uprightSpan(const QPainter& p, const QRectF& r, const QImage& target) {
  const QTransform m = p.deviceTransform();
  if (m.type() > QTransform::TxScale || m.m11() <= 0 || m.m22() <= 0) return std::nullopt;
  const QRectF nr = r.normalized();
  if (nr.isEmpty()) return std::nullopt;
  // The engine's own steps: the bar as a line between the middles of its ends, turned upright.
  const QPointF a = m.map((nr.topLeft() + nr.bottomLeft()) * 0.5f);
  const QPointF b = m.map((nr.topRight() + nr.bottomRight()) * 0.5f);
  double width = nr.height() / nr.width();
  if (a == b || !(width > 0) || a.y() != b.y()) return std::nullopt;
  const double x = (a.x() + b.x()) * 0.5f, dx = qAbs(b.x() - a.x()) * 0.5f, dy0 = width * dx;
  UprightSpan s;
  s.pa = QPointF(x, a.y() - dy0), s.pb = QPointF(x, a.y() + dy0);
  width = 1 / width;
  if (s.pa.y() > s.pb.y()) qSwap(s.pa, s.pb);
  const double dy = s.pb.y() - s.pa.y(), halfWidth = 0.5 * width * dy;
  s.left = s.pa.x() - halfWidth, s.right = s.pa.x() + halfWidth;
  // Well inside the device and any clip, which the engine would bound it by.
  QRectF inside(0, 0, target.width(), target.height());
  if (p.hasClipping()) {
    if (p.clipRegion().rectCount() != 1) return std::nullopt;
    inside &= m.mapRect(p.clipBoundingRect());
  }
  inside.adjust(1, 1, -1, -1);
  if (!(s.left >= inside.left()) || !(s.pa.y() >= inside.top()) || !(s.right <= inside.right()) ||
      !(s.pb.y() <= inside.bottom()))
    return std::nullopt;
  return s;
}

// The bar's premultiplied pixels: its first and last rows are covered in part, those between
// them alike.
struct UprightRows {
  int left = 0, top = 0, bottom = 0, columns = 0;
  std::array<std::array<quint32, 6>, 3> rows{};
  const quint32* at(int y) const { return rows[y == top ? 0 : y == bottom ? 2 : 1].data(); }
};

// None where the bar is more than a few pixels wide or only a few rows high.
std::optional<UprightRows> uprightRows(const UprightSpan& s, const QColor& color) {
  if (qFuzzyCompare(s.left, s.right) || qFuzzyCompare(s.pa.y(), s.pb.y())) return std::nullopt;
  const int iLeft = int(s.left), iRight = int(s.right);
  if (iRight - iLeft > 4) return std::nullopt;
  UprightRows out;
  out.left = iLeft, out.top = int(s.pa.y()), out.bottom = int(s.pb.y());
  if (out.bottom - out.top < 3) return std::nullopt;
  constexpr int one = 65536;
  const int leftWidth = (iLeft + 1) * one - fixed16(s.left), rightWidth = fixed16(s.right) - iRight * one;
  // Coverage of each column, as a fixed-point fraction times 255.
  std::array<qint64, 6> cover{};
  const int columns = out.columns = iRight - iLeft + 1;
  if (iLeft == iRight) {
    cover[0] = qint64(leftWidth == one ? rightWidth : rightWidth + leftWidth - one) * 255;
  } else {
    cover[0] = qint64(leftWidth) * 255;
    for (int c = 1; c < columns - 1; ++c) cover[std::size_t(c)] = qint64(255) * one;
    if (leftWidth == one)
      for (int c = 1; c < columns - 1; ++c) cover[std::size_t(c)] = cover[0];
    cover[std::size_t(columns - 1)] = qint64(rightWidth) * 255;
  }
  const int yPa = fixed16(s.pa.y()), yPb = fixed16(s.pb.y());
  const quint32 solid = qPremultiply(color.rgba64()).toArgb32();
  const auto rowOf = [&](int y, quint32* row) {
    const qint64 yFP = qint64(y) * one;
    const qint64 height = qMin<qint64>(yFP + one, yPb) - qMax<qint64>(yFP, yPa);
    for (int c = 0; c < columns; ++c) {
      const int coverage = int(((height * cover[std::size_t(c)]) >> 16) >> 16);
      row[c] = coverage <= 0 ? 0 : coverage >= 255 ? solid : byteMul(solid, quint32(coverage));
    }
  };
  rowOf(out.top, out.rows[0].data());
  rowOf(out.top + 1, out.rows[1].data());
  rowOf(out.bottom, out.rows[2].data());
  return out;
}

// An upright bar of a few device pixels' width and many rows (a vertical grid line or tick):
// the painter's anti-aliased fill hands it over row by row, one blend call per pixel. This
// works out the same coverage, row for row, as the engine does for such a bar and blends the
// pixels as the engine blends a premultiplied image: in place where only the device's own clip
// applies, else as one small image. False where it cannot promise the same pixels: another
// engine or device format, a turned, mirrored or see-through painter, a clip other than one
// rectangle, a bar near the device's or the clip's edge or only a few rows high.
bool fillUpright(QPainter& p, const QRectF& r, const QColor& color) {
  const QImage* target = uprightTarget(p);
  if (!target) return false;
  const std::optional<UprightSpan> span = uprightSpan(p, r, *target);
  if (!span) return false;
  const std::optional<UprightRows> bar = uprightRows(*span, color);
  if (!bar) return false;
  const int top = bar->top, bottom = bar->bottom, columns = bar->columns;
  // Where no clip edge crosses the bar, its pixels are blended in place, as the engine blends.
  if (inPlaceArea(p).contains(QRect(bar->left, top, columns, bottom - top + 1))) {
    const QImage* image = inPlaceImage(p);
    quint32* to = inPlaceRow(*image, top) + bar->left;
    const qsizetype stride = image->bytesPerLine() / qsizetype(sizeof(quint32));
    for (int y = top; y <= bottom; ++y, to += stride) {
      const quint32* from = bar->at(y);
      for (int c = 0; c < columns; ++c) blendPixel(to[c], from[c]);
    }
    return true;
  }
  QImage pixels(columns, bottom - top + 1, QImage::Format_ARGB32_Premultiplied);
  for (int y = top; y <= bottom; ++y)
    std::copy_n(bar->at(y), columns, reinterpret_cast<quint32*>(pixels.scanLine(y - top)));
  p.save();
  const double ratio = p.device()->devicePixelRatioF();
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  const bool exact = p.deviceTransform().isIdentity();
  if (exact) p.drawImage(QPoint(bar->left, top), pixels);
  p.restore();
  return exact;
}

}  // namespace

const QImage* inPlaceImage(const QPainter& p) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return nullptr;
  const auto* image = static_cast<const QImage*>(engine->paintDevice());
  const bool format = image->format() == QImage::Format_ARGB32_Premultiplied || image->format() == QImage::Format_RGB32;
  return format ? image : nullptr;
}

QRect inPlaceArea(const QPainter& p) {
  const QImage* image = inPlaceImage(p);
  if (!image || p.opacity() != 1 || p.compositionMode() != QPainter::CompositionMode_SourceOver) return {};
  QRect area = image->rect();
  if (p.hasClipping()) {
    if (p.clipRegion().rectCount() != 1) return {};
    // A clip edge between pixels covers its row or column in part: only whole pixels count.
    const QRectF c = p.deviceTransform().mapRect(p.clipBoundingRect());
    area &= QRect(QPoint(int(std::ceil(c.left())), int(std::ceil(c.top()))),
                  QPoint(int(std::floor(c.right())) - 1, int(std::floor(c.bottom())) - 1));
  }
  const QRegion system = p.paintEngine()->systemClip();
  if (!system.isEmpty()) {
    if (system.rectCount() != 1) return {};
    area &= system.boundingRect();
  }
  return area;
}

QFont font(const TextStyle& style, double defaultSize, QFont::Weight defaultWeight) {
  QFont f;
  if (style.fontFamily) f.setFamily(*style.fontFamily);
  f.setPixelSize(qMax(1, qRound(style.fontSize.value_or(defaultSize))));
  f.setWeight(style.fontWeight.value_or(defaultWeight));
  f.setItalic(style.italic);
  return f;
}

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
  return color;
}

double contrast(const QColor& a, const QColor& b) {
  // Relative luminance of the sRGB channels, as WCAG defines it.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor inkOn(const QColor& background) {
  const QColor white(Qt::white), black(Qt::black);
  return contrast(background, white) >= contrast(background, black) ? white : black;
}

QColor inkOr(const QColor& wanted, const QColor& background, double least) {
  return contrast(wanted, background) >= least ? wanted : inkOn(background);
}

QColor labelInk(const std::optional<QColor>& wanted, const QColor& under, const QColor& ink) {
  return wanted && contrast(*wanted, under) >= 2.5 ? *wanted : ink;
}

void straightLine(QPainter& p, const QLineF& line, const QColor& color, double width, Qt::PenCapStyle cap) {
  if (width <= 0) return;
  if (line.x1() != line.x2() && line.y1() != line.y2()) {
    p.setPen(QPen(color, width, Qt::SolidLine, cap));
    p.drawLine(line);
    return;
  }
  const double half = width / 2, end = cap == Qt::FlatCap ? 0 : half;
  const QRectF r = QRectF(line.p1(), line.p2()).normalized();
  if (line.y1() == line.y2()) {
    p.fillRect(r.adjusted(-end, -half, end, half), color);
    return;
  }
  const QRectF bar = r.adjusted(-half, -end, half, end);
  if (!fillUpright(p, bar, color)) p.fillRect(bar, color);
}

void rectOutline(QPainter& p, const QRectF& r, const QColor& color, double width) {
  if (width <= 0) return;
  const double half = width / 2;
  // One fill of the band between two rectangles: no seam is blended twice.
  QPainterPath band;
  band.setFillRule(Qt::OddEvenFill);
  band.addRect(r.adjusted(-half, -half, half, half));
  if (r.width() > width && r.height() > width) band.addRect(r.adjusted(half, half, -half, -half));
  p.fillPath(band, color);
}

QSizeF textSize(const QFont& font, const QString& text) { return textSize(QFontMetricsF(font), text); }

QSizeF textSize(const QFontMetricsF& m, const QString& text) {
  if (!text.contains(QLatin1Char('\n'))) return {m.horizontalAdvance(text), m.height()};
  double w = 0;
  const QStringList lines = text.split('\n');
  for (const QString& line : lines) w = qMax(w, m.horizontalAdvance(line));
  return {w, m.height() * lines.size()};
}

void text(QPainter& p, const QFont& font, const QColor& color, const QPointF& centre, const QString& text) {
  const QSizeF s = textSize(font, text);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height()), Qt::AlignCenter,
             text);
}

QPainterPath shapePath(Shape shape, const QRectF& r) {
  QPainterPath path;
  const QPointF c = r.center();
  switch (shape) {
    case Shape::Circle: path.addEllipse(r); break;
    case Shape::Rectangle: path.addRect(r); break;
    case Shape::Triangle:
      path.addPolygon(QPolygonF{{c.x(), r.top()}, r.bottomRight(), r.bottomLeft(), {c.x(), r.top()}});
      break;
    case Shape::InvertedTriangle:
      path.addPolygon(QPolygonF{r.topLeft(), r.topRight(), {c.x(), r.bottom()}, r.topLeft()});
      break;
    case Shape::Diamond:
      path.addPolygon(
          QPolygonF{{c.x(), r.top()}, {r.right(), c.y()}, {c.x(), r.bottom()}, {r.left(), c.y()}, {c.x(), r.top()}});
      break;
    case Shape::Pentagon: {
      QPolygonF poly;
      for (int i = 0; i <= 5; ++i) {
        const double a = qDegreesToRadians(-90.0 + 72.0 * i);
        poly << QPointF(c.x() + r.width() / 2 * std::cos(a), c.y() + r.height() / 2 * std::sin(a));
      }
      path.addPolygon(poly);
      break;
    }
    case Shape::HorizontalLine:
      path.moveTo(r.left(), c.y());
      path.lineTo(r.right(), c.y());
      break;
    case Shape::VerticalLine:
      path.moveTo(c.x(), r.top());
      path.lineTo(c.x(), r.bottom());
      break;
  }
  return path;
}

void shape(QPainter& p, Shape s, const QRectF& r, const QColor& fill, const QColor& border, double borderWidth) {
  const bool line = s == Shape::HorizontalLine || s == Shape::VerticalLine;
  p.setBrush(line ? QBrush(Qt::NoBrush) : QBrush(fill));
  if (line) p.setPen(QPen(border.alpha() ? border : fill, qMax(1.0, borderWidth)));
  else p.setPen(borderWidth > 0 && border.alpha() ? QPen(border, borderWidth) : QPen(Qt::NoPen));
  p.drawPath(shapePath(s, r));
}

double length(const QString& text, double whole, double fallback) {
  const QString t = text.trimmed();
  bool ok = false;
  if (t.endsWith('%')) {
    const double v = t.chopped(1).toDouble(&ok);
    return ok ? whole * v / 100 : fallback;
  }
  const double v = t.toDouble(&ok);
  return ok ? v : fallback;
}

QVector<qreal> dashes(const QList<qreal>& lengths, double penWidth) {
  QVector<qreal> out;
  const double w = penWidth > 0 ? penWidth : 1;
  for (qreal l : lengths) out << qMax<qreal>(0.01, l / w);
  if (out.size() % 2) out << out.back();
  return out;
}

void clearVectorUpperHalves() {
#ifdef CHART_CLEAR_UPPER_HALVES
  if (__builtin_cpu_supports("avx")) zeroUpper();
#endif
}

QPointF polar(const QPointF& centre, double radius, double degrees) {
  const double a = qDegreesToRadians(degrees);
  return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

}  // namespace chart::draw
