#pragma once

#include <QPainter>
#include <QPainterPath>
#include <chart/core/chart_title.h>
#include <chart/series/series.h>
#include <vector>

#include "axis/axis_scale.h"
#include "series/line_reduction.h"

namespace chart {

inline bool isRectType(SeriesType t) {
  return t == SeriesType::Column || t == SeriesType::Bar || t == SeriesType::StackedColumn || t == SeriesType::StackedBar;
}
inline bool isStackedType(SeriesType t) { return t == SeriesType::StackedColumn || t == SeriesType::StackedBar; }
inline bool isAreaType(SeriesType t) { return t == SeriesType::Area || t == SeriesType::SplineArea; }
// Lines and areas of straight segments: drawn from a per-column reduction of their points.
inline bool isReducedType(SeriesType t) { return t == SeriesType::Line || t == SeriesType::Area; }
// A series that draws something at each point (markers, data labels) keeps every point's geometry.
inline bool keepsPoints(const CartesianSeries& s) {
  return !isReducedType(s.type) || s.marker.visible || s.dataLabel.visible;
}

// Data to pixels for one cartesian chart; a transposed chart runs x vertically.
struct PixelMap {
  const AxisScale* xs = nullptr;
  const AxisScale* ys = nullptr;
  bool transposed = false;
  QPointF operator()(double x, double y) const {
    return transposed ? QPointF(ys->toPx(y), xs->toPx(x)) : QPointF(xs->toPx(x), ys->toPx(y));
  }
};

struct PointGeom {
  double x = 0;  // on the x axis: number, category index or milliseconds
  std::optional<double> y;
  double base = 0;  // where the segment starts (stacking), and ends:
  double top = 0;
  QPointF pos;  // pixel of (x, top)
  bool dropped = false;  // an empty point the line passes over
};

// One series in pixel space, computed once per description or size.
struct SeriesGeom {
  int index = 0;
  const CartesianSeries* series = nullptr;
  QColor color;
  bool visible = true;
  QString id;
  std::vector<PointGeom> points;  // by point; none for a line or area that keeps no points
  std::vector<QRectF> rects;      // rect series, by point
  std::vector<QString> labels;    // data labels, by point, when shown
  LineReduction line;             // line and area: runs between gaps, reduced per pixel column
  std::vector<QPolygonF> fills;   // area: each run closed down to the baseline
  QPainterPath path;              // spline line or spline area fill
  QPainterPath edge;              // spline area top edge, for its border
  double basePx = 0;              // pixel of the value baseline along the value axis
  qint64 start = 0;               // first shown
  bool animate = false;
  // What was read, for hit tests and appends.
  int count = 0;
  bool sortedX = true;  // x never decreases: a search can halve
  double lastX = 0;
};

// Side-by-side placement of a rect series inside its x slot, in x-axis units.
struct RectSlot {
  double slot = 1;
  int position = 0;
  int count = 1;
};

void buildRectGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot);
// Spline, spline area and scatter from their points; lines and areas that keep points are
// reduced from them too.
void buildLineGeometry(SeriesGeom& g, const PixelMap& map);
// An area's fills from its reduced runs.
void closeAreaFills(SeriesGeom& g, bool transposed);
// Natural cubic spline through data points, as a pixel path (moveTo the first point when `move`).
void appendSpline(QPainterPath& path, const std::vector<QPointF>& data, const PixelMap& map, bool move);

void paintSeries(QPainter& p, const SeriesGeom& g, const QColor& background, double progress, bool transposed);
void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background);
void paintDataLabels(QPainter& p, const std::vector<const SeriesGeom*>& series, bool transposed, const QColor& textColor,
                     const std::function<void(DataLabelArgs&)>& render);

}  // namespace chart
