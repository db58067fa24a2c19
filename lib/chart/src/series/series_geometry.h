#pragma once

#include <QPainter>
#include <QPainterPath>
#include <chart/core/chart_title.h>
#include <chart/series/series.h>
#include <vector>

#include "axis/axis_scale.h"
#include "series/line_blocks.h"
#include "series/line_reduction.h"
#include "series/statistics.h"
#include <chart/series/line_segment.h>
#include <chart/series/segment.h>

namespace chart {

inline bool isRectType(SeriesType t) {
  return t == SeriesType::Column || t == SeriesType::Bar || t == SeriesType::StackedColumn ||
         t == SeriesType::StackedBar || t == SeriesType::RangeColumn || t == SeriesType::Histogram ||
         t == SeriesType::StackedColumn100 || t == SeriesType::StackedBar100 || t == SeriesType::Waterfall;
}
// Kinds whose points carry a low and a high (their segment runs between them, not from the baseline).
inline bool isRangeType(SeriesType t) {
  return t == SeriesType::RangeColumn || t == SeriesType::RangeArea || t == SeriesType::SplineRangeArea;
}
inline bool isFinancialType(SeriesType t) {
  return t == SeriesType::Candle || t == SeriesType::Hilo || t == SeriesType::HiloOpenClose;
}
// Kinds placed in an x slot like columns (a width of the slot, side by side).
inline bool isSlotType(SeriesType t) { return isRectType(t) || isFinancialType(t) || t == SeriesType::BoxAndWhisker; }
// Each value as its share of its x's sum, stacked to 100.
inline bool isStacked100Type(SeriesType t) {
  return t == SeriesType::StackedColumn100 || t == SeriesType::StackedBar100 || t == SeriesType::StackedArea100 ||
         t == SeriesType::StackedLine100;
}
inline bool isStackedType(SeriesType t) {
  return t == SeriesType::StackedColumn || t == SeriesType::StackedBar || t == SeriesType::StackedLine ||
         t == SeriesType::StackedArea || isStacked100Type(t);
}
inline bool isAreaType(SeriesType t) {
  return t == SeriesType::Area || t == SeriesType::SplineArea || t == SeriesType::StepArea ||
         t == SeriesType::StackedArea || t == SeriesType::StackedArea100;
}
inline bool isStepType(SeriesType t) { return t == SeriesType::StepLine || t == SeriesType::StepArea; }
// Kinds stroked as a line of straight segments.
inline bool isLineType(SeriesType t) {
  return t == SeriesType::Line || t == SeriesType::StepLine || t == SeriesType::StackedLine ||
         t == SeriesType::StackedLine100;
}
// Lines and areas of straight segments: drawn from a per-column reduction of their points.
inline bool isPolylineType(SeriesType t) { return isLineType(t) || (isAreaType(t) && t != SeriesType::SplineArea); }
// Those of them read straight from the data, keeping no points.
inline bool isReducedType(SeriesType t) {
  return t == SeriesType::Line || t == SeriesType::Area || t == SeriesType::StepLine || t == SeriesType::StepArea;
}
// A series that draws something at each point (markers, data labels, a client's segments) keeps
// every point's geometry.
inline bool keepsPoints(const CartesianSeries& s) {
  return !isReducedType(s.type) || s.marker.visible || s.dataLabel.visible || s.onCreateLineRenderer ||
         s.sortingOrder != SortingOrder::None;
}
// Stacked kinds that draw nothing per point either (columns and bars too, where they are dense
// enough to be drawn merged per pixel column): stacked straight from the data where their whole
// group is of them and shares its x point by point.
inline bool stacksFromData(const CartesianSeries& s) {
  return isStackedType(s.type) && !s.marker.visible && !s.dataLabel.visible && !s.onCreateLineRenderer &&
         !s.onCreateRenderer && s.sortingOrder == SortingOrder::None && !s.data.color;
}

// A financial or error-bar series that draws nothing per point and has more points than twice
// the pixel columns it can span: its marks are merged per column while read, keeping no points.
inline bool mergesWhileRead(const CartesianSeries& s, int count, double columns) {
  return (isFinancialType(s.type) || s.type == SeriesType::ErrorBar) && count > 2 * columns && !s.marker.visible &&
         !s.dataLabel.visible && !s.onCreateRenderer && s.sortingOrder == SortingOrder::None;
}

// Data to pixels for one cartesian chart; a transposed chart runs x vertically.
struct PixelMap {
  const AxisScale* xs = nullptr;
  const AxisScale* ys = nullptr;
  bool transposed = false;
  QPointF operator()(double x, double y) const {
    return transposed ? QPointF(ys->toPx(y), xs->toPx(x)) : QPointF(xs->toPx(x), ys->toPx(y));
  }
  // n points at once, as operator() places them: device x into px, y into py.
  void toPixels(const double* x, const double* y, int n, double* px, double* py) const {
    xs->toPx(x, n, transposed ? py : px);
    ys->toPx(y, n, transposed ? px : py);
  }
};

struct PointGeom {
  double x = 0;  // on the x axis: number, category index or milliseconds
  std::optional<double> y;
  double base = 0;  // where the segment starts (stacking), and ends:
  double top = 0;
  QPointF pos;                                              // pixel of (x, top)
  bool dropped = false;                                     // an empty point the line passes over
  std::optional<QColor> color;                              // from the colour mapper
  bool filled = false;                                      // an empty point drawn as zero, in the empty-point style
  double low = 0, high = 0, open = 0, close = 0, size = 0;  // multi-value kinds
};

// Side-by-side placement of a rect series inside its x slot, in x-axis units.
struct RectSlot {
  double slot = 1;
  int position = 0;
  int count = 1;
};

// What a financial, box or error-bar point draws besides its rectangle, in pixels.
struct MarkGeom {
  QLineF a, b, c;  // wick, open and close ticks; whisker and caps; error bar lines
  QPointF mean;
  std::vector<QPointF> outliers;
  QColor color;
  bool filled = true;
};

// One financial or error-bar point as drawn: its body (a candle's), its lines and colour, and
// where its tooltip points.
struct MarkShape {
  QRectF body;
  MarkGeom mark;
  QPointF pos;
};

// The points a view selected in a series with a selection behaviour, and how they are drawn.
struct SelectionLook {
  std::vector<int> points;  // in drawn order
  double selectedOpacity = 1;
  double unselectedOpacity = 0.5;
  std::optional<QColor> selectedColor;
  std::optional<QColor> unselectedColor;
};

// One series in pixel space, computed once per description or size.
struct SeriesGeom {
  int index = 0;
  const CartesianSeries* series = nullptr;
  QColor color;
  bool visible = true;
  QString id;
  std::vector<PointGeom> points;   // by point; none for a line or area that keeps no points
  std::vector<QRectF> rects;       // rect series, by point; bubble circles; financial and box bodies
  std::vector<QRectF> tracks;      // rect series with a track, by point
  std::vector<MarkGeom> marks;     // financial, box and error bar, by point
  std::vector<stats::Box> boxes;   // box and whisker, by point
  stats::ErrorSpread errorSpread;  // error bar: what its bars share
  RectSlot place;                  // slot kinds: where the series stands in its slot
  // A financial or error-bar series denser than the pixels that keeps no points: its marks are
  // merged per pixel column as the data is read, and hit tests read the data again.
  bool mergedWhileRead = false;
  double xStep = 0;                                        // merged while read: the smallest step between its points' x
  std::vector<std::shared_ptr<ColumnSegment>> segments;    // a client renderer's, by point
  std::vector<std::shared_ptr<LineSegment>> lineSegments;  // a client's line or spline segments, by index
  std::vector<QColor> runColors;                           // a line coloured by its points: each run's colour, by run
  std::optional<QPointF> lastPx;                           // the last point added to the line: where a step turns
  std::optional<QColor> lastColor;                         // and its colour, where the points colour the line
  std::vector<QLineF> connectors;                          // waterfall: from each bar's level to the next bar
  QBrush shader;                                           // from the series' shader callback
  std::shared_ptr<SeriesRenderer> renderer;                // the client's, where the series has a factory
  const std::function<void(MarkerRenderArgs&)>* markerRender = nullptr;  // the chart's callback
  // Many marks to a pixel column: one rectangle per column and colour, drawn instead of the marks.
  std::vector<std::pair<QRectF, QColor>> merged;
  double curveMean = 0, curveDeviation = 0, binInterval = 0;  // histogram
  int valueCount = 0;                                         // histogram: values read
  // The previous description's marks, which this one's move from.
  std::vector<QRectF> fromRects;
  std::vector<QPointF> fromPos;
  std::vector<QPolygonF> fromFills;
  std::vector<QPolygonF> fromRuns;
  qint64 morphStart = -1;
  std::vector<QString> labels;   // data labels, by point, when shown
  std::vector<int> order;        // the data index of each point read (sorted series)
  LineReduction line;            // line and area: runs between gaps, reduced per pixel column
  LineBlocks blocks;             // a line whose x axis moves as data comes: its points summed up
  std::vector<QPolygonF> fills;  // area: each run closed down to the baseline
  QPainterPath path;             // spline line or spline area fill
  QPainterPath edge;             // spline area top edge, for its border
  double basePx = 0;             // pixel of the value baseline along the value axis
  qint64 start = 0;              // first shown
  bool animate = false;
  // What was read, for hit tests and appends.
  int count = 0;
  bool sortedX = true;  // x never decreases: a search can halve
  double lastX = 0;
  std::optional<SelectionLook> selection;  // while the chart has selected points
  int stackFeed = -1;                      // stacked from the data by the scene's feed of this index, keeping no points
};

inline bool keepsPoints(const SeriesGeom& g) { return g.stackFeed < 0 && keepsPoints(*g.series); }

// A point's opacity and colour under the chart's selection (1 and its own colour without one).
double selectionOpacity(const SeriesGeom& g, std::size_t i);
QColor selectionColor(const SeriesGeom& g, std::size_t i, const QColor& own);

// Where a data label stands and what it reads.
struct PlacedDataLabel {
  int seriesIndex = -1;
  int pointIndex = -1;
  QRectF box;
  QString text;
};

// Where a rect series' mark of x stands across its slot, in x-axis units: from, to.
inline std::pair<double, double> slotSpan(double x, const RectSlot& slot, const CartesianSeries& s) {
  const double group = slot.slot * s.width;
  const double sub = group / qMax(1, slot.count);
  const double left = x - group / 2 + slot.position * sub + sub * s.spacing / 2;
  return {left, left + sub * (1 - s.spacing)};
}

void buildRectGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot, const QRectF& plot);
// Financial, box and whisker, bubble, error bar, range area and the histogram's curve.
void buildFinancialGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot);
void buildBoxGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot);
void buildBubbleGeometry(SeriesGeom& g, const PixelMap& map, double minSize, double maxSize);
void buildErrorBarGeometry(SeriesGeom& g, const PixelMap& map);
void buildRangeAreaGeometry(SeriesGeom& g, const PixelMap& map);
void buildHistogramCurve(SeriesGeom& g, const PixelMap& map);
void paintRectSeries(QPainter& p, const SeriesGeom& g, double progress, bool transposed);
// A financial or error-bar point's marks; `previousClose` colours a hollow candle.
MarkShape markShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map, std::optional<double> previousClose);
MarkShape financialShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map,
                         std::optional<double> previousClose);
MarkShape errorBarShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map);
// What a mark covers: its body and its lines; null where it draws nothing.
QRectF markExtent(const QRectF& body, const MarkGeom& m);
// Merges marks into `merged` in drawn order: a mark joins the last rectangle where it stands in
// the same pixel column and has the same colour.
struct MarkMerger {
  std::vector<std::pair<QRectF, QColor>>& merged;
  bool transposed = false;
  double key = 0;  // the pixel column of the last rectangle's first mark
  void add(const QRectF& extent, const QColor& color);
};
// Where a series has more marks than pixel columns, merges the marks of each column into one
// rectangle (their extent, in the last mark's colour); leaves `merged` empty otherwise. A series
// merged while read keeps what it has.
void mergeMarks(SeriesGeom& g, double columns, bool transposed);
void paintMerged(QPainter& p, const SeriesGeom& g, double progress, bool transposed);
void paintFinancial(QPainter& p, const SeriesGeom& g);
void paintBoxes(QPainter& p, const SeriesGeom& g, const QColor& background);
void paintBubbles(QPainter& p, const SeriesGeom& g, double progress);
void paintErrorBars(QPainter& p, const SeriesGeom& g);
void paintRangeArea(QPainter& p, const SeriesGeom& g);
// The colour a point is drawn in: its mapper's, else the series'.
inline QColor pointColor(const SeriesGeom& g, std::size_t i) {
  return i < g.points.size() && g.points[i].color ? *g.points[i].color : g.color;
}
// Spline, spline area and scatter from their points; lines and areas that keep points are
// reduced from them too.
void buildLineGeometry(SeriesGeom& g, const PixelMap& map);
// An area's fills from its reduced runs.
void closeAreaFills(SeriesGeom& g, bool transposed);
// Natural cubic spline through data points, as a pixel path (moveTo the first point when `move`).
void appendSpline(QPainterPath& path, const std::vector<QPointF>& data, const PixelMap& map, bool move);

// Adds a point to the line of a line or area kind: a step kind turns first, and a line coloured
// by its points starts a new run where the colour changes (a segment takes its first point's colour).
void addLinePoint(SeriesGeom& g, const QPointF& px, const std::optional<QColor>& color, bool transposed);
// An empty point the line does not pass over.
void lineGap(SeriesGeom& g);
// Starts the line anew.
void resetLine(SeriesGeom& g, bool transposed);
// A run with more points than pixel columns along its axis.
bool isDenseRun(const QPolygonF& run, bool alongX);
// What a dense band covers: per pixel column, from the highest to the lowest of its edges' points
// (and of `base`), as one polygon of two points per column; the same pixels as the band, far cheaper
// to fill.
QPolygonF bandEnvelope(const QPolygonF& a, const QPolygonF& b, std::optional<double> base, bool alongX);
// Stacks the visible stacked series' points per group and x: positive values up from zero,
// negative ones down; the 100 % kinds as shares of the x's sum.
void stackPoints(std::vector<SeriesGeom>& series);
// A stacked area's fills: its top runs closed back along the series' base.
void closeStackedFills(SeriesGeom& g, const PixelMap& map);
// The same from the base line already reduced.
void closeStackedFills(SeriesGeom& g, const LineReduction& base, bool transposed);
// Waterfall: running totals (sums from zero), their colours; then the connectors between bars.
void readWaterfall(SeriesGeom& g);
void buildWaterfallConnectors(SeriesGeom& g, const PixelMap& map);
void paintWaterfallConnectors(QPainter& p, const SeriesGeom& g);
// Spline range area: natural splines through the highs and the lows, the band between them.
// Denser than `columns` pixel columns, the straight band of a range area.
void buildSplineRangeAreaGeometry(SeriesGeom& g, const PixelMap& map, double columns);
void paintSplineRangeArea(QPainter& p, const SeriesGeom& g);
// A client's line or spline segments over the kept points, with the spline's control points.
void buildLineSegments(SeriesGeom& g);
void paintLineSegments(QPainter& p, const SeriesGeom& g, double progress);

// With `shapeClip`, the series' own shapes stop there while its markers may reach past it.
void paintSeries(QPainter& p, const SeriesGeom& g, const QColor& background, double progress, bool transposed,
                 const QRectF* shapeClip = nullptr);
// A series of `stampFrom` markers or more stamps each plain marker from one image per look and
// eighth-of-a-pixel offset, where the painter allows, instead of filling its path.
constexpr std::size_t kStampedMarkers = 500;
void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background, std::size_t stampFrom = kStampedMarkers);
// Labels stay within `plot`. With `placed`, draws nothing and lists where
// each label stands instead.
void paintDataLabels(QPainter& p, const std::vector<const SeriesGeom*>& series, bool transposed,
                     const QColor& textColor, const QRectF& plot, const std::function<void(DataLabelArgs&)>& render,
                     std::vector<PlacedDataLabel>* placed = nullptr);

}  // namespace chart
