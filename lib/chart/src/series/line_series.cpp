#include "series/series_geometry.h"
#include "core/draw.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <array>
#include <cmath>

namespace chart {
namespace {

// One marker look drawn once for each eighth-of-a-pixel offset and copied to every point: the same
// pixels as filling each marker's own path, at a fraction of the cost. Raster devices only, under
// a translation and an even scale (a device pixel ratio, an export's zoom).
class MarkerStamps {
 public:
  static constexpr int kSteps = 8;  // offsets per device pixel, each way

  MarkerStamps(const QTransform& device, double ratio, QPainter::RenderHints hints, Shape shape, QSizeF size,
               QColor fill, QColor border, double borderWidth)
      : device_(device),
        scale_(device.m11()),
        ratio_(ratio),
        hints_(hints),
        shape_(shape),
        size_(size),
        fill_(fill),
        border_(border),
        borderWidth_(borderWidth) {
    // Room for half the pen past the shape and the anti-aliased edge.
    margin_ = int(std::ceil(std::max(borderWidth, 1.0) * scale_ / 2)) + 2;
    width_ = int(std::ceil(size.width() * scale_)) + 2 * margin_ + 1;
    height_ = int(std::ceil(size.height() * scale_)) + 2 * margin_ + 1;
  }

  // Whether the painter takes stamps: a raster device, a translation and the same positive
  // scale both ways.
  static bool fits(const QPainter& p) {
    if (!p.device() || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return false;
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() > 0 && std::abs(t.m22() - t.m11()) <= 1e-9 * t.m11();
  }

  // Where the stamp of the marker centred on `centre` goes, in device pixels, and which offset it
  // takes; false where it is not a finite point.
  struct Place {
    int x = 0, y = 0;
    int variant = 0;
  };
  bool place(const QPointF& centre, Place& out) const {
    const QPointF corner = device_.map(centre - QPointF(size_.width() / 2, size_.height() / 2));
    if (!(std::abs(corner.x()) < 1e7) || !(std::abs(corner.y()) < 1e7)) return false;
    const double sx = std::round(corner.x() * kSteps), sy = std::round(corner.y() * kSteps);
    const int ix = int(std::floor(sx / kSteps)), iy = int(std::floor(sy / kSteps));
    out.x = ix - margin_, out.y = iy - margin_;
    out.variant = int(sy - double(iy) * kSteps) * kSteps + int(sx - double(ix) * kSteps);
    return true;
  }

  int width() const { return width_; }
  int height() const { return height_; }

  const QImage& image(int variant) {
    QImage& stamp = stamps_[std::size_t(variant)];
    if (!stamp.isNull()) return stamp;
    stamp = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter sp(&stamp);
    sp.setRenderHints(hints_);
    sp.translate(margin_ + double(variant % kSteps) / kSteps, margin_ + double(variant / kSteps) / kSteps);
    sp.scale(scale_, scale_);
    draw::shape(sp, shape_, QRectF(QPointF(0, 0), size_), fill_, border_, borderWidth_);
    return stamp;
  }

  // Draws a stamp at its place: the painter is set to device pixels.
  void draw(QPainter& p, const Place& at) { p.drawImage(QPointF(at.x, at.y), image(at.variant)); }
  double ratio() const { return ratio_; }

 private:
  QTransform device_;
  double scale_;
  double ratio_;
  QPainter::RenderHints hints_;
  Shape shape_;
  QSizeF size_;
  QColor fill_, border_;
  double borderWidth_;
  int margin_ = 0, width_ = 0, height_ = 0;
  std::array<QImage, kSteps * kSteps> stamps_;
};

}  // namespace

void closeAreaFills(SeriesGeom& g, bool transposed) {
  g.fills.clear();
  for (const QPolygonF& run : g.line.runs()) {
    if (run.isEmpty()) continue;
    if (isDenseRun(run, !transposed)) {
      g.fills.push_back(bandEnvelope(run, {}, g.basePx, !transposed));
      continue;
    }
    QPolygonF fill;
    fill.reserve(run.size() + 2);
    const QPointF first = run.first(), last = run.last();
    fill << (transposed ? QPointF(g.basePx, first.y()) : QPointF(first.x(), g.basePx));
    fill << run;
    fill << (transposed ? QPointF(g.basePx, last.y()) : QPointF(last.x(), g.basePx));
    g.fills.push_back(std::move(fill));
  }
}

// Pixel positions of the kept points, then runs between empty points: a spline path, or the
// reduced line of a line or area.
void buildLineGeometry(SeriesGeom& g, const PixelMap& map) {
  const SeriesType type = g.series->type;
  for (PointGeom& pt : g.points)
    if (pt.y) pt.pos = map(pt.x, pt.top);
  if (type == SeriesType::Scatter) return;
  if (isPolylineType(type)) {
    resetLine(g, map.transposed);
    for (const PointGeom& pt : g.points) {
      if (pt.y) addLinePoint(g, pt.pos, pt.color, map.transposed);
      else if (!pt.dropped) lineGap(g);
    }
    g.line.finish();
    if (isStackedType(type) && isAreaType(type)) closeStackedFills(g, map);
    else if (isAreaType(type)) closeAreaFills(g, map.transposed);
    if (type == SeriesType::Line) buildLineSegments(g);
    return;
  }
  // Splines: runs of data points between gaps; dropped points are passed over.
  std::vector<QPointF> data;
  const auto flush = [&] {
    if (data.empty()) return;
    if (type == SeriesType::Spline) {
      appendSpline(g.path, data, map, true);
    } else {
      QPainterPath edge;
      appendSpline(edge, data, map, true);
      g.edge.addPath(edge);
      QPainterPath fill;
      fill.moveTo(map(data.front().x(), g.points.front().base));
      fill.lineTo(map(data.front().x(), data.front().y()));
      appendSpline(fill, data, map, false);
      fill.lineTo(map(data.back().x(), g.points.front().base));
      fill.closeSubpath();
      g.path.addPath(fill);
    }
    data.clear();
  };
  for (const PointGeom& pt : g.points) {
    if (pt.y) data.emplace_back(pt.x, pt.top);
    else if (!pt.dropped) flush();
  }
  flush();
  if (type == SeriesType::Spline) buildLineSegments(g);
}

void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background, std::size_t stampFrom) {
  const CartesianSeries& s = *g.series;
  const bool scatter = s.type == SeriesType::Scatter;
  if (!scatter && !s.marker.visible) return;
  const MarkerSettings& m = s.marker;
  const QColor fill = scatter ? (m.color ? *m.color : g.color) : m.color.value_or(background);
  const QColor border = scatter ? (m.borderColor ? *m.borderColor : s.borderColor) : m.borderColor.value_or(g.color);
  const double bw = scatter && !m.borderColor ? s.borderWidth : m.borderWidth;
  const bool plain = !g.renderer && !(g.markerRender && *g.markerRender);
  const double baseOpacity = p.opacity();
  // Many plain markers are stamped.
  std::optional<MarkerStamps> stamps;
  std::vector<MarkerStamps::Place> places;
  std::vector<bool> drawn;
  if (plain && g.points.size() >= stampFrom && MarkerStamps::fits(p)) {
    stamps.emplace(p.deviceTransform(), p.device()->devicePixelRatioF(), p.renderHints(), m.shape,
                   QSizeF(m.width, m.height), fill, border, bw);
    places.resize(g.points.size());
    drawn.assign(g.points.size(), false);
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      const PointGeom& pt = g.points[i];
      drawn[i] = pt.y && !pt.filled && stamps->place(pt.pos, places[i]);
    }
  }
  bool inDevice = false;  // the painter is set to device pixels for stamps
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    if (g.selection) p.setOpacity(baseOpacity * selectionOpacity(g, i));
    if (plain && !pt.filled) {
      if (stamps) {
        if (!drawn[i]) continue;
        if (!inDevice) {
          // Device pixels: the world transform undoes the device's pixel ratio.
          p.save();
          p.setWorldTransform(QTransform::fromScale(1 / stamps->ratio(), 1 / stamps->ratio()));
          inDevice = true;
        }
        stamps->draw(p, places[i]);
        continue;
      }
      draw::shape(p, m.shape, QRectF(pt.pos.x() - m.width / 2, pt.pos.y() - m.height / 2, m.width, m.height), fill,
                  border, bw);
      continue;
    }
    if (inDevice) p.restore(), inDevice = false;
    MarkerRenderArgs args{g.index, int(i), m.shape, QSizeF(m.width, m.height), fill, border, bw};
    if (pt.filled)
      args.color = s.emptyPointColor, args.borderColor = s.emptyPointBorderColor,
      args.borderWidth = s.emptyPointBorderWidth;
    if (g.markerRender && *g.markerRender) (*g.markerRender)(args);
    MarkerPaint mp{
        QRectF(pt.pos - QPointF(args.size.width() / 2, args.size.height() / 2), args.size), args.shape,
        QBrush(args.color),
        args.borderWidth > 0 && args.borderColor.alpha() ? QPen(args.borderColor, args.borderWidth) : QPen(Qt::NoPen)};
    if (g.renderer) g.renderer->drawDataMarker(int(i), p, mp);
    else SeriesRenderer::paintDefaultMarker(p, mp);
  }
  if (inDevice) p.restore();
  p.setOpacity(baseOpacity);
}

}  // namespace chart
