/*
 * Answers what a trackball or crosshair shows at a pointer position, reading the scene's scales,
 * plot rectangle and series. A trackball query makes three passes: it finds the filled x closest
 * to the pointer, collects a point from the visible series that have one exactly there, then
 * reshapes the collected tooltips for the display mode. A crosshair query needs no series and
 * converts the position back through the axis scales. The tracker holds references into the scene,
 * so it must not outlive it.
 */
#include "view/cartesian_tracker.h"

#include <QLineF>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "view/cartesian_hit_tester.h"
#include "view/cartesian_scene.h"
#include "view/point_stream.h"

namespace chart {

// Gives one interface to a series whether its points are in memory or are read again from its
// data. With a reader each access goes back to the data, so the searches below try to touch few
// indexes.
struct CartesianTracker::Source {
  const SeriesGeom* g;
  std::optional<PointReader> reader;  // a series that keeps no points is read again
  int count() const { return reader ? g->count : int(g->points.size()); }
  double x(int i) const { return reader ? reader->x(i) : g->points[std::size_t(i)].x; }
  // A series merged while read is asked for the point as its geometry derives it; other read
  // series only for whether the raw value is empty.
  bool filled(int i) const {
    if (!reader) return g->points[std::size_t(i)].y.has_value();
    return g->mergedWhileRead ? pointAt(*g, *reader, i).y.has_value() : !reader->read(i).empty();
  }
  // The first index whose x is not below v (x sorted).
  int lowerBound(double v) const {
    // Halves the range that starts at from and holds n items. For x of 1, 3, 5, 7 and v = 4, step
    // 2 tests 5 and keeps the two on the left, then step 1 tests 3 and moves from to 2, where x is
    // 5. When all x are below v the result is count(), which callers must check before reading.
    int from = 0, n = count();
    while (n > 0) {
      const int step = n / 2;
      if (x(from + step) < v) from += step + 1, n -= step + 1;
      else n = step;
    }
    return from;
  }
};

CartesianTracker::CartesianTracker(const CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      transposed_(scene.transposed_),
      plot_(scene.plot_),
      xs_(scene.xs_),
      ys_(scene.ys_),
      series_(scene.series_) {}

// The x nearest the position among the shown points, then each series' point at that x. Where a
// series' x is sorted both are found by halving, so a move costs a few reads per series.
Tracking CartesianTracker::trackball(QPointF position, const TrackballBehavior& b) const {
  Tracking out;
  // When transposed, the x axis runs down the screen, so the pointer's y is the coordinate to
  // compare.
  const double along = transposed_ ? position.y() : position.x();
  const double target = xs_.fromPx(along);
  std::vector<Source> sources;
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    Source src{&g, std::nullopt};
    // A merged series needs a reader whatever keepsPoints says, because the block scan in nearestX
    // dereferences it without a test.
    if (!keepsPoints(g) || g.mergedWhileRead) src.reader.emplace(scene_.readerOf(*g.series));
    sources.push_back(std::move(src));
  }
  const std::optional<double> nearest = nearestX(sources, along, target);
  if (!nearest) return out;
  // The line snaps to the x that was found instead of staying under the pointer.
  const double px = xs_.toPx(*nearest);
  if (b.lineType != TrackballLineType::None)
    out.line = transposed_ ? QLineF(plot_.left(), px, plot_.right(), px) : QLineF(px, plot_.top(), px, plot_.bottom());
  const QString xText = xs_.valueText(*nearest, b.decimalPlaces);
  QStringList groupLines;
  trackPoints(sources, *nearest, b, xText, out, groupLines);
  arrangeTooltips(out, b, position, px, xText, groupLines);
  return out;
}

// Distances are compared in pixels, so the choice matches what is seen even where equal steps on
// the axis are not equal on screen. The comparison is strict, so on a tie the x offered first
// stays.
std::optional<double> CartesianTracker::nearestX(const std::vector<Source>& sources, double along,
                                                 double target) const {
  std::optional<double> nearest;
  const auto closer = [&](double x) {
    if (!nearest || std::abs(xs_.toPx(x) - along) < std::abs(xs_.toPx(*nearest) - along)) nearest = x;
  };
  // Reports whether the index held a filled point, which is what ends the two walks below; an
  // empty point sends them one step further out.
  const auto consider = [&](const Source& src, int i) {
    if (i < 0 || i >= src.count() || !src.filled(i)) return false;
    closer(src.x(i));
    return true;
  };
  for (const Source& src : sources) {
    if (src.g->sortedX) {
      // With x of 1, 2, 4, 7 and a target of 5 this gives index 3, so the walk down starts at 4
      // and the walk up at 7. If the 4 is empty, the walk down goes on to 2.
      const int at = src.lowerBound(target);
      for (int i = at - 1; i >= 0 && !consider(src, i); --i) {
      }
      for (int i = at; i < src.count() && !consider(src, i); ++i) {
      }
    } else if (src.g->mergedWhileRead) {
      // Unsorted dense marks: every point, read in blocks.
      eachPoint(*src.reader, *src.g->series, 0, src.count(), nullptr, [&](int, const PointGeom& pt) {
        if (pt.y) closer(pt.x);
      });
    } else {
      for (int i = 0; i < src.count(); ++i) consider(src, i);
    }
  }
  return nearest;
}

// Each series' point at the x found, as the tooltip of that point with the trackball's texts.
void CartesianTracker::trackPoints(const std::vector<Source>& sources, double x, const TrackballBehavior& b,
                                   const QString& xText, Tracking& out, QStringList& groupLines) const {
  const std::optional<double> nearest = x;
  const bool grouped = b.tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints;
  for (const Source& src : sources) {
    const SeriesGeom& g = *src.g;
    int i = -1;
    if (g.sortedX) {
      // Duplicates of the x are walked until a filled one turns up, so the first filled point
      // stands for the series. Exact comparison works because the x was itself taken from one of
      // these sources; a series with no filled point on that x is left out.
      for (int k = src.lowerBound(*nearest); k < src.count() && src.x(k) == *nearest; ++k)
        if (src.filled(k)) {
          i = k;
          break;
        }
    } else {
      for (int k = 0; k < src.count() && i < 0; ++k)
        if (src.x(k) == *nearest && src.filled(k)) i = k;
    }
    if (i < 0) continue;
    // An unnamed series' header is the x, so a label of one value needs only the value; a group
    // names each series on its line.
    const SeriesType t = g.series->type;
    const bool named = !g.series->name.isEmpty();
    // For types with several values per point the format stays as the behavior gave it, and
    // pointTooltip settles the text.
    const bool single = !isRangeType(t) && !isFinancialType(t) && t != SeriesType::BoxAndWhisker;
    std::optional<QString> format = b.format;
    if (!format && grouped && single)
      format = named ? QStringLiteral("series.name : point.y") : QStringLiteral("point.y");
    else if (!format && !named && single) format = QStringLiteral("point.y");
    auto c = CartesianHitTester(scene_).pointTooltip({g.index, i}, std::nullopt, format, b.decimalPlaces);
    if (!c) continue;
    TrackballArgs args{named ? g.series->name : xText, c->args.text, g.index, i};
    // A callback has the last word on the label: neither of the header prefixes below is added to
    // what it returns.
    if (chart_.onTrackballPositionChanging) {
      chart_.onTrackballPositionChanging(args);
      c->args.text = args.label;
    } else if (named && !b.format && !grouped) {
      c->args.text = args.header + "\n" + args.label;
    } else if (format != b.format && !grouped) {
      // Outside a group the format was filled in above only for an unnamed series with a single
      // value, whose header is the x: an x of 3 and a value of 42 read "3 : 42".
      c->args.text = args.header + " : " + args.label;
    }
    c->args.header.clear();
    const bool marker =
        b.markerSettings.markerVisibility == TrackballVisibilityMode::Visible ||
        (b.markerSettings.markerVisibility == TrackballVisibilityMode::Auto && g.series->marker.visible);
    if (marker) out.markers.emplace_back(c->anchor, c->color);
    // Recorded in each display mode, and before c is moved away below: the grouped tooltip and the
    // builder both work from these points.
    out.points.push_back({g.index, i, g.series->name, xText, c->args.y, c->color, c->anchor});
    if (grouped) {
      groupLines << c->args.text;
      continue;
    }
    out.tooltips.push_back(std::move(*c));
  }
}

// The tooltips as the display mode shows them: all, the nearest, one grouped, or none.
void CartesianTracker::arrangeTooltips(Tracking& out, const TrackballBehavior& b, QPointF position, double px,
                                       const QString& xText, const QStringList& groupLines) const {
  const bool grouped = b.tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints;
  switch (b.tooltipDisplayMode) {
    // Only the tooltips go; the line, the markers and the tracked points stay.
    case TrackballDisplayMode::None: out.tooltips.clear(); break;
    case TrackballDisplayMode::NearestPoint: {
      // The tooltips share one x, so in effect the series closest to the pointer across the axis
      // wins.
      const auto closer = [&](const TooltipContent& a, const TooltipContent& c) {
        return QLineF(a.anchor, position).length() < QLineF(c.anchor, position).length();
      };
      const auto it = std::min_element(out.tooltips.begin(), out.tooltips.end(), closer);
      if (it != out.tooltips.end()) out.tooltips = {*it};
      break;
    }
    case TrackballDisplayMode::GroupAllPoints: {
      if (out.points.empty()) break;
      TooltipContent c;
      c.args.header = xText;
      c.args.text = groupLines.join(QLatin1Char('\n'));
      c.args.seriesIndex = out.points.front().seriesIndex;
      c.args.pointIndex = out.points.front().pointIndex;
      c.args.x = xText;
      // Along the line: its top, middle or bottom end.
      const double across = b.tooltipAlignment == ChartAlignment::Near  ? 0
                            : b.tooltipAlignment == ChartAlignment::Far ? 1
                                                                        : 0.5;
      // For a plot that starts at y = 50 and is 200 high, the middle alignment gives 50 + 0.5 *
      // 200 = 150.
      c.anchor = transposed_ ? QPointF(plot_.left() + across * plot_.width(), px)
                             : QPointF(px, plot_.top() + across * plot_.height());
      for (const TrackedPoint& p : out.points) c.lineColors.push_back(p.color);
      c.color = out.points.front().color;
      out.tooltips.push_back(std::move(c));
      break;
    }
    case TrackballDisplayMode::FloatAllPoints: break;
  }
  // The builder runs after the display mode has settled which tooltips remain. A grouped tooltip
  // is given all the tracked points, a single one just the point whose indexes match its own.
  if (b.builder) {
    for (TooltipContent& c : out.tooltips) {
      TrackballDetails details{{}, b.tooltipDisplayMode};
      for (const TrackedPoint& p : out.points)
        if (grouped || (p.seriesIndex == c.args.seriesIndex && p.pointIndex == c.args.pointIndex))
          details.points.push_back(p);
      c.painted = b.builder(details);
    }
  }
}

// Lines through the position across the plot and, on each axis with an interactive tooltip, the
// value there as the axis labels it.
std::optional<CrosshairShown> CartesianTracker::crosshair(QPointF position, const CrosshairBehavior& b) const {
  // Half a pixel of slack lets a position just outside the plot's border still count as inside.
  if (!plot_.adjusted(-0.5, -0.5, 0.5, 0.5).contains(position)) return std::nullopt;
  CrosshairShown shown;
  const bool vertical = b.lineType == CrosshairLineType::Both || b.lineType == CrosshairLineType::Vertical;
  const bool horizontal = b.lineType == CrosshairLineType::Both || b.lineType == CrosshairLineType::Horizontal;
  if (vertical) shown.vertical = QLineF(position.x(), plot_.top(), position.x(), plot_.bottom());
  if (horizontal) shown.horizontal = QLineF(plot_.left(), position.y(), plot_.right(), position.y());
  // hs is the scale that runs across the screen and vs the one that runs up it; transposing swaps
  // them.
  const AxisScale& hs = transposed_ ? ys_ : xs_;
  const AxisScale& vs = transposed_ ? xs_ : ys_;
  for (const auto* scale : {&hs, &vs}) {
    const Axis& a = scale->axis();
    if (!a.visible || !a.interactiveTooltip.enable) continue;
    // Compares addresses, which works because hs and vs refer to the scene's own scales and are
    // not copies.
    const bool along = scale == &hs;
    const double px = along ? position.x() : position.y();
    CrosshairShown::AxisTip tip;
    tip.text = scale->tooltipText(scale->fromPx(px), a.interactiveTooltip.decimalPlaces);
    tip.horizontal = along;
    tip.opposed = a.opposedPosition;
    tip.anchor = along ? QPointF(px, a.opposedPosition ? plot_.top() : plot_.bottom())
                       : QPointF(a.opposedPosition ? plot_.right() : plot_.left(), px);
    tip.style = a.interactiveTooltip;
    shown.tips.push_back(std::move(tip));
  }
  return shown;
}

}  // namespace chart
