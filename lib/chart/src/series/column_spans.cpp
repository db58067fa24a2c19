#include "series/column_spans.h"

#include "core/draw.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <optional>
#include <array>
#include <cmath>
#include <limits>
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
  SegmentStroke(const QPointF& a, const QPointF& b, double half) : ends_{a, b}, half_(half) {
    const QPointF d = b - a;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (!(length > 0)) return;
    const QPointF n(-d.y() / length * half, d.x() / length * half);
    for (int i = 0; i < 2; ++i) {
      Side& s = sides_[std::size_t(i)];
      const QPointF p = i ? a - n : a + n, q = i ? b - n : b + n;
      s.from = std::min(p.x(), q.x()), s.to = std::max(p.x(), q.x());
      s.x = p.x();
      if (p.x() == q.x()) {
        s.lowOffset = std::min(p.y(), q.y()), s.highOffset = std::max(p.y(), q.y());
      } else {
        s.y = p.y();
        s.slope = (q.y() - p.y()) / (q.x() - p.x());
      }
    }
  }

  void at(double x, double& low, double& high) const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    low = inf, high = -inf;
    for (const QPointF& c : ends_) {
      const double dx = x - c.x();
      const bool in = std::abs(dx) <= half_;
      const double dy = std::sqrt(std::max(half_ * half_ - dx * dx, 0.0));
      low = std::min(low, in ? c.y() - dy : inf);
      high = std::max(high, in ? c.y() + dy : -inf);
    }
    for (const Side& s : sides_) {
      const bool in = !(x < s.from || x > s.to);
      const double y = s.y + (x - s.x) * s.slope;
      low = std::min(low, in ? y + s.lowOffset : inf);
      high = std::max(high, in ? y + s.highOffset : -inf);
    }
  }

 private:
  struct Side {
    double from = std::numeric_limits<double>::infinity(), to = -std::numeric_limits<double>::infinity();
    double x = 0, y = 0, slope = 0;
    double lowOffset = 0, highOffset = 0;
  };
  std::array<QPointF, 2> ends_;
  double half_;
  std::array<Side, 2> sides_{};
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
  double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
  double scale = 1;
};

// None where the painter cannot blend in device pixels, where its transform would not keep a pen
// round (a pen scales with the painter; the spans need it round, so the same scale both ways), or
// where a point is not finite.
std::optional<DeviceLine> deviceLine(QPainter& p, const QPolygonF& line, bool alongX) {
  if (line.isEmpty() || !p.device() || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster)
    return std::nullopt;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale) return std::nullopt;
  DeviceLine out;
  out.scale = std::abs(t.m11());
  if (std::abs(std::abs(t.m22()) - out.scale) > 1e-9 * out.scale) return std::nullopt;
  out.points.resize(std::size_t(line.size()));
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

// Each column's extent from `first` to `last` is where the stroke crosses the middle of that
// column; top stays above bottom where it misses the column.
void columnExtents(const std::vector<QPointF>& points, double half, int first, int last, std::vector<double>& top,
                   std::vector<double>& bottom) {
  const auto cover = [&](const QPointF& a, const QPointF& b) {
    const double from = std::min(a.x(), b.x()) - half, to = std::max(a.x(), b.x()) + half;
    const int c0 = std::max(int(std::ceil(from - 0.5)), first), c1 = std::min(int(std::floor(to - 0.5)), last);
    if (c0 > c1) return;
    const SegmentStroke stroke(a, b, half);
    for (int c = c0; c <= c1; ++c) {
      double y0 = 0, y1 = 0;
      stroke.at(c + 0.5, y0, y1);
      const std::size_t k = std::size_t(c - first);
      top[k] = std::min(top[k], y0);
      bottom[k] = std::max(bottom[k], y1);
    }
  };
  if (points.size() == 1) cover(points[0], points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) cover(points[i - 1], points[i]);
}

// Spans of coverage in device pixels. Pixels that no clip edge crosses are blended in place, as
// the painter would blend them; the rest are batched by level for the painter: whole stretches as
// rectangles, single pixels, most of them partly covered, as points.
class SpanWriter {
 public:
  // The painter already draws in device pixels.
  SpanWriter(QPainter& p, const QColor& color, bool alongX)
      : alongX_(alongX),
        inPlace_(p.deviceTransform().isIdentity() ? draw::inPlaceArea(p) : QRect()),
        image_(inPlace_.isEmpty() ? nullptr : draw::inPlaceImage(p)),
        rowsFrom_(alongX ? inPlace_.top() : inPlace_.left()),
        rowsTo_(alongX ? inPlace_.bottom() : inPlace_.right()),
        columnsFrom_(alongX ? inPlace_.left() : inPlace_.top()),
        columnsTo_(alongX ? inPlace_.right() : inPlace_.bottom()),
        // In place, a column's pixels go straight into the image, a column at a time: neighbouring
        // columns share their cache lines. Along x a column runs down the image, else along a row.
        stride_(!image_  ? 0
                : alongX ? image_->bytesPerLine() / qsizetype(sizeof(quint32))
                         : 1) {
    for (int level = 1; level <= kSpanLevels; ++level) {
      QColor& c = colors_[std::size_t(level)];
      c = color;
      c.setAlphaF(color.alphaF() * level / kSpanLevels);
      solids_[std::size_t(level)] = qPremultiply(c.rgba64()).toArgb32();
    }
  }

  void add(int column, int row, int count, double coverage) {
    const int level = int(std::lround(std::clamp(coverage, 0.0, 1.0) * kSpanLevels));
    if (level == 0 || count <= 0) return;
    if (image_) blend(column, row, count, level);
    else toPainter(column, row, count, level);
  }

  // Whole rows of columns that run down the device: a row of pixels is filled at once.
  void fillWhole(const std::vector<int>& wholeTop, const std::vector<int>& wholeBottom, int first) {
    std::vector<QRect> whole;
    rowRuns(wholeTop, wholeBottom, first, image_ ? whole : rects_[kSpanLevels]);
    const quint32 solid = solids_[kSpanLevels];
    const qsizetype bytesPerLine = image_ ? image_->bytesPerLine() : 0;
    for (const QRect& r : whole) {
      const QRect in = r & inPlace_;
      if (in.isEmpty()) {
        rects_[kSpanLevels].push_back(r);
        continue;
      }
      // The parts that a clip edge crosses, above, below and beside the rest, go to the painter.
      if (in != r)
        for (const QRect& part : {QRect(r.topLeft(), QPoint(r.right(), in.top() - 1)),
                                  QRect(QPoint(r.left(), in.bottom() + 1), r.bottomRight()),
                                  QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                                  QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom()))})
          if (!part.isEmpty()) rects_[kSpanLevels].push_back(part);
      auto* row = reinterpret_cast<uchar*>(draw::inPlaceRow(*image_, in.top()) + in.left());
      for (int y = in.top(); y <= in.bottom(); ++y, row += bytesPerLine) {
        quint32* d = reinterpret_cast<quint32*>(row);
        if (qAlpha(solid) == 255) std::fill_n(d, in.width(), solid);
        else
          for (int x = 0; x < in.width(); ++x) draw::blendPixel(d[x], solid);
      }
    }
  }

  void flush(QPainter& p) const {
    for (int level = 1; level <= kSpanLevels; ++level) {
      const QColor& c = colors_[std::size_t(level)];
      if (const auto& batch = rects_[std::size_t(level)]; !batch.empty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRects(batch.data(), int(batch.size()));
      }
      if (const auto& batch = pixels_[std::size_t(level)]; !batch.empty()) {
        QPen pen(c, 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPoints(batch.data(), int(batch.size()));
      }
    }
  }

 private:
  void toPainter(int column, int row, int count, int level) {
    if (count == 1) pixels_[std::size_t(level)].push_back(alongX_ ? QPoint(column, row) : QPoint(row, column));
    else rects_[std::size_t(level)].push_back(alongX_ ? QRect(column, row, 1, count) : QRect(row, column, count, 1));
  }

  void blend(int column, int row, int count, int level) {
    if (column < columnsFrom_ || column > columnsTo_) return toPainter(column, row, count, level);
    const int from = std::max(row, rowsFrom_), to = std::min(row + count - 1, rowsTo_);
    if (from > row) toPainter(column, row, std::min(from, row + count) - row, level);
    if (to < row + count - 1) {
      const int after = std::max(to + 1, row);
      toPainter(column, after, row + count - after, level);
    }
    if (from > to) return;
    const quint32 solid = solids_[std::size_t(level)];
    quint32* d = alongX_ ? draw::inPlaceRow(*image_, from) + column : draw::inPlaceRow(*image_, column) + from;
    for (int n = to - from + 1; n > 0; --n, d += stride_) draw::blendPixel(*d, solid);
  }

  const bool alongX_;
  const QRect inPlace_;
  const QImage* const image_;
  const int rowsFrom_, rowsTo_, columnsFrom_, columnsTo_;
  const qsizetype stride_;
  std::array<QColor, kSpanLevels + 1> colors_;
  std::array<quint32, kSpanLevels + 1> solids_{};
  std::array<std::vector<QRect>, kSpanLevels + 1> rects_;
  std::array<std::vector<QPoint>, kSpanLevels + 1> pixels_;
};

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
  const std::size_t columns = std::size_t(last - first + 1);
  std::vector<double> top(columns, std::numeric_limits<double>::infinity());
  std::vector<double> bottom(columns, -std::numeric_limits<double>::infinity());
  // The grid's fills came before.
  draw::clearVectorUpperHalves();
  columnExtents(device->points, half, first, last, top, bottom);

  p.save();
  // Rectangles in device pixels: the world transform undoes the device's pixel ratio.
  const double ratio = p.device()->devicePixelRatioF();
  p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  p.setRenderHint(QPainter::Antialiasing, false);
  SpanWriter spans(p, color, alongX);
  // Rows wholly inside a column's extent are covered; the rows at its ends in part. Columns that
  // run down the device leave their whole stretches for rows of rectangles: a row of pixels is
  // filled at once, a column a pixel at a time.
  std::vector<int> wholeTop, wholeBottom;
  if (alongX) wholeTop.assign(columns, 0), wholeBottom.assign(columns, -1);
  for (std::size_t k = 0; k < columns; ++k) {
    if (top[k] > bottom[k]) continue;
    const int column = first + int(k);
    const int r0 = int(std::floor(top[k])), r1 = int(std::floor(bottom[k]));
    if (r0 == r1) {
      spans.add(column, r0, 1, bottom[k] - top[k]);
      continue;
    }
    spans.add(column, r0, 1, r0 + 1 - top[k]);
    if (alongX && r1 - r0 > 2) wholeTop[k] = r0 + 1, wholeBottom[k] = r1 - 1;
    else spans.add(column, r0 + 1, r1 - r0 - 1, 1);
    spans.add(column, r1, 1, bottom[k] - r1);
  }
  if (alongX) spans.fillWhole(wholeTop, wholeBottom, first);
  spans.flush(p);
  p.restore();
  return true;
}

}  // namespace chart
