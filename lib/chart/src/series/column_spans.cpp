#include "series/column_spans.h"

#include "core/draw.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace chart {
namespace {

// Coverage is drawn in this many steps of opacity, one batch of rectangles each.
constexpr int kSpanLevels = 32;

// The stroke of one segment with a pen of half width `half`: the segment widened by `half` on
// every side, round at its ends. Convex, so a vertical line crosses it in one stretch: between
// the lowest and highest of its crossings with the end circles and the two long sides (the
// short sides lie inside the circles).
class SegmentStroke {
 public:
  SegmentStroke(const QPointF& a, const QPointF& b, double half) : a_(a), b_(b), half_(half) {
    const QPointF d = b - a;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (!(length > 0)) return;
    const QPointF n(-d.y() / length * half, d.x() / length * half);
    for (int i = 0; i < 2; ++i) {
      Side& s = sides_[std::size_t(i)];
      const QPointF p = i ? a - n : a + n, q = i ? b - n : b + n;
      s.from = std::min(p.x(), q.x()), s.to = std::max(p.x(), q.x());
      s.x = p.x(), s.y = p.y();
      s.upright = p.x() == q.x();
      s.slope = s.upright ? 0 : (q.y() - p.y()) / (q.x() - p.x());
      s.yLow = std::min(p.y(), q.y()), s.yHigh = std::max(p.y(), q.y());
    }
    sideCount_ = 2;
  }

  // Where the vertical line x = at crosses the stroke; false when it misses.
  bool at(double x, double& low, double& high) const {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    end(a_, x, low, high);
    end(b_, x, low, high);
    for (int i = 0; i < sideCount_; ++i) {
      const Side& s = sides_[std::size_t(i)];
      if (x < s.from || x > s.to) continue;
      if (s.upright) {
        low = std::min(low, s.yLow);
        high = std::max(high, s.yHigh);
        continue;
      }
      const double y = s.y + (x - s.x) * s.slope;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    return low <= high;
  }

 private:
  struct Side {
    double from = 0, to = 0;  // its x extent
    double x = 0, y = 0, slope = 0;
    double yLow = 0, yHigh = 0;
    bool upright = false;
  };
  void end(const QPointF& c, double x, double& low, double& high) const {
    const double dx = x - c.x();
    if (std::abs(dx) > half_) return;
    const double dy = std::sqrt(half_ * half_ - dx * dx);
    low = std::min(low, c.y() - dy);
    high = std::max(high, c.y() + dy);
  }

  QPointF a_, b_;
  double half_;
  std::array<Side, 2> sides_{};
  int sideCount_ = 0;
};

// The rows that neighbouring columns cover wholly, as rectangles one row high or more: a
// painter fills a row of pixels at once but spends as much on one pixel of a column.
// Column k covers rows top[k] to bottom[k]; none where bottom < top.
void rowRuns(const std::vector<int>& top, const std::vector<int>& bottom, int firstColumn, std::vector<QRect>& out) {
  int rowMin = std::numeric_limits<int>::max(), rowMax = std::numeric_limits<int>::min();
  for (std::size_t k = 0; k < top.size(); ++k)
    if (top[k] <= bottom[k]) rowMin = std::min(rowMin, top[k]), rowMax = std::max(rowMax, bottom[k]);
  if (rowMin > rowMax) return;
  // The column where each row's present run began.
  std::vector<int> start(std::size_t(rowMax - rowMin + 1), 0);
  // Rows lo..hi end their runs before `column`; rows with one start make one rectangle.
  const auto close = [&](int lo, int hi, int column) {
    for (int y = lo; y <= hi;) {
      const int from = start[std::size_t(y - rowMin)];
      int h = 1;
      while (y + h <= hi && start[std::size_t(y + h - rowMin)] == from) ++h;
      out.push_back(QRect(firstColumn + from, y, column - from, h));
      y += h;
    }
  };
  int prevTop = 0, prevBottom = -1;
  for (std::size_t k = 0; k <= top.size(); ++k) {
    const int column = int(k);
    const bool any = k < top.size() && top[k] <= bottom[k];
    const int t = any ? top[k] : 0, b = any ? bottom[k] : -1;
    if (prevTop <= prevBottom) {
      if (!any) {
        close(prevTop, prevBottom, column);
      } else {
        close(prevTop, std::min(prevBottom, t - 1), column);
        close(std::max(prevTop, b + 1), prevBottom, column);
      }
    }
    if (any) {
      const bool had = prevTop <= prevBottom;
      const auto open = [&](int lo, int hi) {
        for (int y = lo; y <= hi; ++y) start[std::size_t(y - rowMin)] = column;
      };
      if (!had) {
        open(t, b);
      } else {
        open(t, std::min(b, prevTop - 1));
        open(std::max(t, prevBottom + 1), b);
      }
    }
    prevTop = t, prevBottom = b;
  }
}

// The line in device pixels, turned so that columns run along x, with its extent along them.
struct DeviceLine {
  std::vector<QPointF> points;
  double low = 0, high = 0;
  double scale = 1;
};

// None where the painter cannot blend in device pixels, or where its transform would not keep a
// pen round (a pen scales with the painter; the spans need it round, so the same scale both
// ways), or where a point is not finite.
std::optional<DeviceLine> deviceLine(QPainter& p, const QPolygonF& line, bool alongX) {
  if (line.isEmpty() || !p.device() || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster)
    return std::nullopt;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale) return std::nullopt;
  DeviceLine out;
  out.scale = std::abs(t.m11());
  if (std::abs(std::abs(t.m22()) - out.scale) > 1e-9 * out.scale) return std::nullopt;
  out.points.resize(std::size_t(line.size()));
  out.low = std::numeric_limits<double>::infinity(), out.high = -out.low;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QPointF d = t.map(line[i]);
    if (!std::isfinite(d.x()) || !std::isfinite(d.y())) return std::nullopt;
    QPointF& q = out.points[std::size_t(i)];
    q = alongX ? d : QPointF(d.y(), d.x());
    out.low = std::min(out.low, q.x());
    out.high = std::max(out.high, q.x());
  }
  return out;
}

// Each column's extent from `first` to `last`: where the stroke crosses the middle of that
// column; top above bottom where it misses the column.
void columnExtents(const std::vector<QPointF>& points, double half, int first, int last, std::vector<double>& top,
                   std::vector<double>& bottom) {
  const std::size_t columns = std::size_t(last - first + 1);
  top.assign(columns, std::numeric_limits<double>::infinity());
  bottom.assign(columns, -std::numeric_limits<double>::infinity());
  const auto cover = [&](const QPointF& a, const QPointF& b) {
    const double from = std::min(a.x(), b.x()) - half, to = std::max(a.x(), b.x()) + half;
    const int c0 = std::max(int(std::ceil(from - 0.5)), first), c1 = std::min(int(std::floor(to - 0.5)), last);
    if (c0 > c1) return;
    const SegmentStroke stroke(a, b, half);
    for (int c = c0; c <= c1; ++c) {
      double y0 = 0, y1 = 0;
      if (!stroke.at(c + 0.5, y0, y1)) continue;
      const std::size_t k = std::size_t(c - first);
      top[k] = std::min(top[k], y0);
      bottom[k] = std::max(bottom[k], y1);
    }
  };
  if (points.size() == 1) cover(points[0], points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) cover(points[i - 1], points[i]);
}

// Spans by level of coverage: whole stretches as rectangles; single pixels, most of them partly
// covered, as points. In device pixels.
struct CoverageSpans {
  std::array<std::vector<QRect>, kSpanLevels + 1> rects;
  std::array<std::vector<QPoint>, kSpanLevels + 1> pixels;
};

// Rows wholly inside a column's extent are covered; the rows at its ends in part.
CoverageSpans coverageSpans(const std::vector<double>& top, const std::vector<double>& bottom, int first, bool alongX) {
  CoverageSpans spans;
  const auto addSpan = [&](int column, int row, int count, double coverage) {
    const int level = int(std::lround(std::clamp(coverage, 0.0, 1.0) * kSpanLevels));
    if (level == 0 || count <= 0) return;
    if (count == 1) spans.pixels[std::size_t(level)].push_back(alongX ? QPoint(column, row) : QPoint(row, column));
    else
      spans.rects[std::size_t(level)].push_back(alongX ? QRect(column, row, 1, count) : QRect(row, column, count, 1));
  };
  // Columns run down the device: their whole stretches go out as rows instead (below).
  const std::size_t columns = top.size();
  std::vector<int> wholeTop, wholeBottom;
  if (alongX) wholeTop.assign(columns, 0), wholeBottom.assign(columns, -1);
  for (std::size_t k = 0; k < columns; ++k) {
    if (top[k] > bottom[k]) continue;
    const int column = first + int(k);
    const int r0 = int(std::floor(top[k])), r1 = int(std::floor(bottom[k]));
    if (r0 == r1) {
      addSpan(column, r0, 1, bottom[k] - top[k]);
      continue;
    }
    addSpan(column, r0, 1, r0 + 1 - top[k]);
    if (alongX && r1 - r0 > 2) wholeTop[k] = r0 + 1, wholeBottom[k] = r1 - 1;
    else addSpan(column, r0 + 1, r1 - r0 - 1, 1);
    addSpan(column, r1, 1, bottom[k] - r1);
  }
  if (alongX) rowRuns(wholeTop, wholeBottom, first, spans.rects[kSpanLevels]);
  return spans;
}

// Blends the rectangles and pixels that lie wholly in `inPlace` into the image and keeps the rest
// for the painter.
void blendInPlace(const QImage& image, const QRect& inPlace, quint32 solid, std::vector<QRect>& rects,
                  std::vector<QPoint>& pixels) {
  std::vector<QRect> restRects;
  for (const QRect& r : rects) {
    if (!inPlace.contains(r)) {
      restRects.push_back(r);
      continue;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
      quint32* row = draw::inPlaceRow(image, y);
      for (int x = r.left(); x <= r.right(); ++x) draw::blendPixel(row[x], solid);
    }
  }
  rects.swap(restRects);
  std::vector<QPoint> restPixels;
  for (const QPoint& q : pixels) {
    if (inPlace.contains(q)) draw::blendPixel(draw::inPlaceRow(image, q.y())[q.x()], solid);
    else restPixels.push_back(q);
  }
  pixels.swap(restPixels);
}

void paintSpans(QPainter& p, const QColor& color, CoverageSpans& spans) {
  p.save();
  // Rectangles in device pixels: the world transform undoes the device's pixel ratio.
  const double ratio = p.device()->devicePixelRatioF();
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  p.setRenderHint(QPainter::Antialiasing, false);
  // Pixels that no clip edge crosses are blended in place, as the painter would blend them;
  // the rest go to the painter.
  const QRect inPlace = p.deviceTransform().isIdentity() ? draw::inPlaceArea(p) : QRect();
  const QImage* image = inPlace.isEmpty() ? nullptr : draw::inPlaceImage(p);
  for (int level = 1; level <= kSpanLevels; ++level) {
    QColor c = color;
    c.setAlphaF(color.alphaF() * level / kSpanLevels);
    auto& rects = spans.rects[std::size_t(level)];
    auto& pixels = spans.pixels[std::size_t(level)];
    if (image) blendInPlace(*image, inPlace, qPremultiply(c.rgba64()).toArgb32(), rects, pixels);
    if (!rects.empty()) {
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRects(rects.data(), int(rects.size()));
    }
    if (!pixels.empty()) {
      QPen pen(c, 1);
      pen.setCosmetic(true);
      p.setPen(pen);
      p.drawPoints(pixels.data(), int(pixels.size()));
    }
  }
  p.restore();
}

}  // namespace

bool paintColumnSpans(QPainter& p, const QPolygonF& line, const QColor& color, double width, bool alongX) {
  const std::optional<DeviceLine> device = deviceLine(p, line, alongX);
  if (!device) return false;
  const double half = width * device->scale / 2;
  // Only columns on the device are kept.
  const int deviceSize = alongX ? p.device()->width() : p.device()->height();
  const int first = std::max(int(std::floor(device->low - half)), -1);
  const int last = std::min(int(std::floor(device->high + half)), deviceSize);
  if (last < first) return true;
  std::vector<double> top, bottom;
  columnExtents(device->points, half, first, last, top, bottom);
  CoverageSpans spans = coverageSpans(top, bottom, first, alongX);
  paintSpans(p, color, spans);
  return true;
}

}  // namespace chart
