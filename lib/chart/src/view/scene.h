#pragma once

#include <QHash>
#include <QPainter>
#include <QSet>
#include <QPolygonF>
#include <array>
#include <memory>
#include <chart/interaction/crosshair_behavior.h>
#include <chart/interaction/interactive_tooltip.h>
#include <chart/interaction/chart_events.h>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/interaction/trackball_behavior.h>
#include <vector>

#include "trendline/trendline_layer.h"
#include "interaction/zoom_math.h"

namespace chart {

class TextCache;

// The shown tooltip.
struct TooltipContent {
  TooltipArgs args;
  QPointF anchor;
  QColor color;                           // marker colour
  std::optional<PaintedContent> painted;  // a template's content, in place of header and text
  std::vector<QColor> lineColors;         // a grouped tooltip: the marker colour of each text line
};

// The trackball as shown: its tooltips, its line and the markers on the tracked points.
struct Tracking {
  std::vector<TooltipContent> tooltips;
  std::optional<QLineF> line;
  std::vector<std::pair<QPointF, QColor>> markers;
  std::vector<TrackedPoint> points;
  bool empty() const { return tooltips.empty() && !line && markers.empty(); }
};

// The crosshair as shown: its lines and a tooltip on each axis that has one.
struct CrosshairShown {
  struct AxisTip {
    QString text;
    QPointF anchor;          // on the axis line, where the crosshair's line meets it
    bool horizontal = true;  // an axis along the bottom or top
    bool opposed = false;    // top or right
    InteractiveTooltip style;
  };
  std::optional<QLineF> vertical, horizontal;
  std::vector<AxisTip> tips;
};

// Runtime state a ChartView keeps between descriptions.
struct Runtime {
  struct SeriesState {
    qint64 firstShown = 0;
    std::optional<bool> visible;  // set by legend taps
    // The marks as the last description drew them; a new description's marks move from there.
    std::vector<QRectF> rects;
    std::vector<QPointF> positions;
    std::vector<QPolygonF> fills;
    std::vector<QPolygonF> runs;
    qint64 changedAt = -1;
  };
  // Axis animation: the ranges a cartesian chart showed when a new description came.
  std::optional<std::array<double, 4>> axisRanges;
  qint64 axisRangesAt = 0;
  QString chartKey;
  QHash<QString, SeriesState> series;
  QSet<int> hiddenPoints;            // circular charts
  std::optional<int> explodedPoint;  // circular, funnel and pyramid charts after a tap; -1: none
  double legendScroll = 0;
  // Interaction.
  std::optional<PointRef> tooltipRef;
  std::optional<TooltipContent> tooltip;
  qint64 tooltipShownAt = 0;
  std::optional<QPointF> pendingTap;  // a single tap waiting out the double-tap window
  qint64 pendingTapAt = 0;
  // The trackball and the crosshair, with when they were last shown or moved.
  Tracking trackball;
  qint64 trackballShownAt = 0;
  std::optional<CrosshairShown> crosshair;
  qint64 crosshairShownAt = 0;
  qint64 releasedAt = 0;  // the last release of the pointer: hide delays count from there
  std::optional<QPointF> press;
  qint64 pressAt = 0;
  bool longPressFired = false;
  std::vector<PointRef> selected;  // cartesian charts: the selected points, in drawn order
  // The pointer after a press: where it was last, whether it left the tap slop, what the drag
  // drives (a shown trackball or crosshair following it, the zoom rectangle, a pan) and whether
  // a pan moved anything.
  enum class Drag { None, Follow, Rect, Pan };
  QPointF lastPointer;
  bool moved = false;
  Drag drag = Drag::None;
  bool panned = false;
  std::optional<QRectF> zoomRect;  // armed by a long press, grown by the drag
  // Two fingers: their distance and middle at the last step.
  std::optional<std::pair<double, QPointF>> pinch;
  // Zoomed or panned ranges of the x and y axis, in their own units; unset: the whole range.
  std::optional<std::pair<double, double>> xVisible, yVisible;
  // The x range's end when an auto-scrolling axis was last put at its end.
  std::optional<double> autoScrolledTo;
  // The ranges last reported to the range-changed handler: actual and shown, x then y.
  std::optional<std::array<double, 4>> reportedX, reportedY;
  // Series whose creation callback has had its controller, by series id.
  QSet<QString> controlledSeries;
  // What the full reading of a line or area that keeps no points found, by series id: a pan, a
  // zoom or a resize lays the same data out again without reading all of it. Cleared whenever the
  // data may have changed; `count` guards against a list that changed unannounced.
  struct DataExtent {
    int count = 0;
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool sortedX = true;
    double lastX = 0;
  };
  using ExtentMap = QHash<QString, DataExtent>;
  ExtentMap extents;
  // Label texts measured and laid out in earlier builds; it outlives a new chart key. Scenes
  // reach it through a const runtime: it changes nothing that shows.
  std::shared_ptr<TextCache> texts;

  static QString seriesId(const QString& key, int index) {
    return key.isEmpty() ? QString("#%1").arg(index) : "k:" + key;
  }
};

// A chart laid out for one size: geometry is computed once, paint only draws it.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void paint(QPainter& p, qint64 now) const = 0;
  virtual std::optional<PointRef> hitPoint(QPointF position) const = 0;
  // A legend item: series index (cartesian) or point index (circular) in PointRef.
  virtual std::optional<PointRef> hitLegend(QPointF) const { return std::nullopt; }
  virtual std::optional<TooltipContent> tooltip(PointRef, const TooltipBehavior&) const { return std::nullopt; }
  // The trackball at a position: a tooltip per visible series at its point nearest in x, and the
  // line through them.
  virtual Tracking trackball(QPointF, const TrackballBehavior&) const { return {}; }
  // The crosshair through a position in the plot; none outside it.
  virtual std::optional<CrosshairShown> crosshair(QPointF, const CrosshairBehavior&) const { return std::nullopt; }
  // Keeps the marks in the runtime, for the next description's marks to move from.
  virtual void keepMarks(Runtime&, qint64) const {}
  // Keeps what reading the data found, for the next layout of the same data.
  virtual void keepExtents(Runtime&) const {}
  // Legend content that does not fit: how far it can scroll.
  virtual double legendScrollRange() const { return 0; }
  virtual QRectF legendRect() const { return {}; }
  virtual bool animating(qint64 now) const = 0;
  // How append() took in new points: not at all (the chart must be built anew), into the layout
  // as it was, or with the axes laid out anew as a fresh build would.
  enum class Appended { No, InPlace, LaidOut };
  // The series' lists only grew at their ends: takes in the new points where it can.
  virtual Appended append() { return Appended::No; }
  // An axis' range as shown at `now`, in its own units (a logarithmic axis: powers).
  virtual std::pair<double, double> shownRange(bool /*xAxis*/, qint64 /*now*/) const { return {0, 0}; }
  // A position as values of a series' axes (x, y) as they are shown at `now`; none where the chart
  // has no such axes.
  virtual std::optional<QPointF> pixelToPoint(int /*seriesIndex*/, QPointF /*position*/, qint64 /*now*/) const {
    return std::nullopt;
  }
  // A trendline's own tooltip, where a line is within reach of the position.
  virtual std::optional<TooltipContent> trendlineTooltip(QPointF, const TooltipBehavior&) const { return std::nullopt; }
  // The trendline fits of this layout, for the view to report once.
  virtual std::vector<TrendlineReport> trendlineReports() const { return {}; }
  // Cartesian charts: an axis' whole and shown range and the pixels it spans; the plot area.
  virtual std::optional<zoom::Window> axisWindow(bool /*xAxis*/) const { return std::nullopt; }
  virtual QRectF plotArea() const { return {}; }
  virtual bool isTransposed() const { return false; }
  // An axis' range from its own units into its values and back (a logarithmic axis: powers).
  virtual std::pair<double, double> valuesOf(bool /*xAxis*/, double from, double to) const { return {from, to}; }
  virtual std::pair<double, double> unitsOf(bool /*xAxis*/, double from, double to) const { return {from, to}; }
  // Whether the x axis was put at the end of its range by auto-scrolling.
  virtual bool autoScrolled() const { return false; }

  // The shown data label or axis label at a position (cartesian charts).
  virtual std::optional<DataLabelTapArgs> hitDataLabel(QPointF) const { return std::nullopt; }
  virtual std::optional<AxisLabelTapArgs> hitAxisLabel(QPointF) const { return std::nullopt; }
  // A point's index in its series' list (a sorted series draws its points in another order).
  virtual int dataIndex(PointRef ref) const { return ref.point; }

  double legendScroll = 0;  // set by the view before painting and hit tests
};

// Animation progress 0..1 of something that started at `start`; 1 without a runtime.
inline double progress(qint64 now, qint64 start, int delay, int duration) {
  if (duration <= 0) return 1;
  return qBound(0.0, double(now - start - delay) / duration, 1.0);
}

}  // namespace chart
