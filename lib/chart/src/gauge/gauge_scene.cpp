/*
 * Lays out and paints a radial gauge. The constructor fixes the centre, radius, sweep and
 * first-show time of each axis once, and painting then works from these and the `now` passed in.
 * Ranges, ticks and pointers all get their angles from angleOf, so equal values line up. While an
 * axis loads, its line, ranges and major ticks are cut at the angle reached so far, and its
 * pointers move afterwards. The scene keeps a reference to the gauge description, which must
 * therefore outlive it.
 */
#include "gauge/gauge_scene.h"

#include <QConicalGradient>
#include <chart/format/format.h>

#include <cmath>

#include "axis/axis_scale.h"
#include "core/draw.h"

namespace chart {
namespace {

// A quarter of the smallest value, so that subtracting it from a present-day time cannot overflow.
// An axis that keeps it has `animate` false, and its start is then not read.
constexpr qint64 kNotStarted = std::numeric_limits<qint64>::min() / 4;

// A Factor is a share of the radius: 0.1 at radius 200 gives 20. Any other unit passes v through
// unchanged.
double sizeOf(double v, SizeUnit unit, double radius) { return unit == SizeUnit::Factor ? v * radius : v; }

// A sweep gradient whose stops run clockwise along [start, start + sweep].
QBrush sweepBrush(const SweepGradient& g, const QPointF& centre, double start, double sweep) {
  QConicalGradient grad(centre, -start);  // Qt turns counter-clockwise
  QGradientStops stops;
  for (int i = 0; i < g.colors.size(); ++i) {
    // Colours without a stop of their own are spread evenly: three colours fall at 0, 0.5 and 1.
    // The size test keeps a single colour from dividing by zero.
    const double f = g.stops.value(i, g.colors.size() > 1 ? double(i) / (g.colors.size() - 1) : 0);
    // Positions run counter-clockwise from the start angle, so a clockwise fraction is counted
    // back from 1. With a sweep of 270 degrees, f = 0, 0.5 and 1 land at 1, 0.625 and 0.25.
    stops.append({qBound(0.0, 1 - f * sweep / 360, 1.0), g.colors[i]});
  }
  if (stops.isEmpty()) return {};
  // Counting back from 1 reversed the order, and gradient stops have to be ascending.
  std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Before the first stop (clockwise) the first colour holds; position 1 is the start angle.
  stops.append({1.0, stops.last().second});
  // The part of the circle outside the sweep, 0 to 0.25 for 270 degrees, holds the last colour.
  stops.prepend({0.0, stops.first().second});
  grad.setStops(stops);
  return grad;
}

// A band between radii [outer - width, outer] from one angle to another.
QPainterPath band(const QPointF& c, double outer, double width, double from, double sweep, CornerStyle corner) {
  // Stroking the middle radius fills both sides equally: outer 100 and width 20 stroke radius 90
  // and cover 80 to 100. Round caps reach half the width past both end angles.
  const double mid = outer - width / 2;
  QPainterPath arc;
  const QRectF r(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
  // arcTo draws a straight line from the current position to the arc, so the path must first move
  // to the arc's start. Angles are negated because Qt counts them counter-clockwise.
  arc.arcMoveTo(r, -from);
  arc.arcTo(r, -from, -sweep);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(corner == CornerStyle::Round ? Qt::RoundCap : Qt::FlatCap);
  return stroker.createStroke(arc);
}

}  // namespace

GaugeScene::GaugeScene(const RadialGauge& gauge, const QRectF& bounds, const Theme& theme, const Runtime* runtime)
    : gauge_(gauge), theme_(theme), locale_(gauge.locale.value_or(QLocale())), bounds_(bounds) {
  frame_.place(bounds, gauge.margin, gauge.title, {}, {}, LegendPosition::Bottom);
  const QRectF area = frame_.area();
  for (size_t i = 0; i < gauge.axes.size(); ++i) {
    const RadialAxis& ax = gauge.axes[i];
    AxisGeom a;
    // Points into the gauge's own list, so that list must not be resized while the scene lives.
    a.axis = &ax;
    a.centre = area.center();
    // Half the shorter side times the factor: an area of 300 by 200 with factor 0.9 gives 90.
    a.radius = qMax(0.0, qMin(area.width(), area.height()) / 2 * ax.radiusFactor);
    a.sweep = ax.endAngle - ax.startAngle;
    // An end angle at or before the start wraps past 360: 130 to 50 gives -80, then 280. Equal
    // angles make a full circle.
    if (a.sweep <= 0) a.sweep += 360;
    a.start = kNotStarted;
    if (runtime) {
      const auto it = runtime->series.constFind(Runtime::seriesId({}, int(i)));
      // Without a runtime, or without an entry for this axis, the gauge is drawn in its final
      // state at once.
      if (it != runtime->series.constEnd()) a.start = it->firstShown, a.animate = true;
    }
    axes_.push_back(a);
  }
}

double GaugeScene::angleOf(int axis, double value) const {
  const AxisGeom& a = axes_.at(axis);
  const RadialAxis& ax = *a.axis;
  const double span = ax.maximum - ax.minimum;
  // Values outside the axis stick to its ends, and an axis with no positive span puts every value
  // at the start angle. On 0 to 100 from 130 degrees with a sweep of 280, the value 50 gives 270.
  // The result may exceed 360 and is not wrapped, so callers can compare angles directly.
  const double t = span > 0 ? qBound(0.0, (value - ax.minimum) / span, 1.0) : 0;
  return ax.startAngle + t * a.sweep;
}

double GaugeScene::loadProgress(const AxisGeom& a, qint64 now) const {
  if (!a.animate || !gauge_.enableLoadingAnimation) return 1;
  return progress(now, a.start, 0, gauge_.animationDuration);
}

double GaugeScene::pointerValue(const AxisGeom& a, double value, bool animated, int duration, QEasingCurve::Type curve,
                                qint64 now) const {
  if (!a.animate) return value;
  // Pointers count their time from the end of the loading animation. animating computes the same
  // moment and has to stay in step with this.
  const qint64 begin = a.start + (gauge_.enableLoadingAnimation ? gauge_.animationDuration : 0);
  // A pointer without its own animation waits at the minimum while the axis loads, then jumps to
  // its value.
  if (!animated) return loadProgress(a, now) >= 1 ? value : a.axis->minimum;
  // Some easing curves overshoot 1; angleOf then holds the pointer at the axis end.
  const double t = QEasingCurve(curve).valueForProgress(progress(now, begin, 0, duration));
  return a.axis->minimum + (value - a.axis->minimum) * t;
}

bool GaugeScene::animating(qint64 now) const {
  for (const AxisGeom& a : axes_) {
    if (!a.animate) continue;
    if (loadProgress(a, now) < 1) return true;
    const qint64 begin = a.start + (gauge_.enableLoadingAnimation ? gauge_.animationDuration : 0);
    for (const GaugePointer& gp : a.axis->pointers) {
      // Each pointer type in the variant must offer both of these fields, or the generic visitor
      // does not compile.
      const auto [animated, duration] =
          std::visit([](const auto& ptr) { return std::pair(ptr.enableAnimation, ptr.animationDuration); }, gp);
      if (animated && progress(now, begin, 0, duration) < 1) return true;
    }
  }
  return false;
}

void GaugeScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (gauge_.backgroundColor) p.fillRect(bounds_, *gauge_.backgroundColor);
  for (const AxisGeom& a : axes_) paintAxis(p, a, now);
  // Painted after the axes, so the frame lies on top where they overlap.
  frame_.paint(p, theme_, 0);
  p.restore();
}

// A gradient along the axis' sweep where there is one, else the colour or the theme's.
QBrush GaugeScene::axisBrush(const AxisGeom& a, const std::optional<SweepGradient>& g,
                             const std::optional<QColor>& color, const QColor& fallback) {
  // The gradient spans the whole sweep even when only a part is filled, so a band over the first
  // quarter shows the first quarter of the colours.
  return g ? sweepBrush(*g, a.centre, a.axis->startAngle, a.sweep) : QBrush(color.value_or(fallback));
}

void GaugeScene::paintAxis(QPainter& p, const AxisGeom& a, qint64 now) const {
  const RadialAxis& ax = *a.axis;
  const QPointF c = a.centre;
  const double R = a.radius;
  const double load = loadProgress(a, now);
  const double shownTo = ax.startAngle + a.sweep * load;
  // A hidden line counts as zero thick, which lets inside ticks and labels start at the rim
  // itself.
  const double line = ax.showAxisLine ? sizeOf(ax.axisLineStyle.thickness, ax.axisLineStyle.thicknessUnit, R) : 0;
  if (line > 0) {
    p.fillPath(band(c, R, line, ax.startAngle, a.sweep * load, ax.axisLineStyle.cornerStyle),
               axisBrush(a, ax.axisLineStyle.gradient, ax.axisLineStyle.color, theme_.gridLine));
  }
  for (const GaugeRange& r : ax.ranges) {
    // The index is recovered from the address, so `a` must be an element of `axes_` and not a
    // copy.
    const double from = angleOf(int(&a - axes_.data()), r.startValue);
    // Halfway through loading, a sweep of 280 from 130 is shown up to 270, so a range from 200 to
    // 300 is drawn from 200 to 270.
    const double to = qMin(angleOf(int(&a - axes_.data()), r.endValue), shownTo);
    if (to <= from) continue;
    p.fillPath(band(c, R, sizeOf(r.width, r.sizeUnit, R), from, to - from, CornerStyle::Flat),
               axisBrush(a, r.gradient, r.color, theme_.axisLine));
  }
  paintTicksAndLabels(p, a, shownTo, line);
  paintPointers(p, a, now);
  for (const GaugeAnnotation& an : ax.annotations) {
    const QFont f = draw::font(an.textStyle, 12);
    draw::text(p, f, an.textStyle.color.value_or(theme_.text), draw::polar(c, an.positionFactor * R, an.angle),
               an.text);
  }
}

// Ticks and labels at each interval, inside (or outside) the axis line, as far as the axis is shown.
void GaugeScene::paintTicksAndLabels(QPainter& p, const AxisGeom& a, double shownTo, double line) const {
  const RadialAxis& ax = *a.axis;
  const QPointF c = a.centre;
  const double R = a.radius;
  const double span = ax.maximum - ax.minimum;
  // The automatic interval follows the sweep, one step per 30 degrees: 270 degrees asks for 9.
  const double interval = ax.interval && *ax.interval > 0 ? *ax.interval : AxisScale::niceInterval(span, a.sweep / 30);
  const double inward = ax.ticksPosition == LabelPosition::Inside ? -1 : 1;
  const double tickBase = ax.ticksPosition == LabelPosition::Inside ? R - line : R;
  const double major = sizeOf(ax.majorTickStyle.length, ax.majorTickStyle.lengthUnit, R);
  const double minor = sizeOf(ax.minorTickStyle.length, ax.minorTickStyle.lengthUnit, R);
  const QFont font = draw::font(ax.axisLabelStyle, 12);
  const int axisIndex = int(&a - axes_.data());
  // The cap bounds the work when the interval is tiny against the span. Multiplying by i, rather
  // than adding up, keeps rounding errors from growing.
  for (int i = 0; span > 0 && i <= 1000; ++i) {
    const double v = ax.minimum + i * interval;
    // The tolerance keeps the last tick: 3 * 0.1 comes out slightly above 0.3 and would otherwise
    // be dropped.
    if (v > ax.maximum + interval * 1e-9) break;
    const double angle = angleOf(axisIndex, v);
    if (angle > shownTo + 1e-9) break;
    if (ax.showTicks) {
      p.setPen(
          QPen(ax.majorTickStyle.color.value_or(theme_.text), ax.majorTickStyle.thickness, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(draw::polar(c, tickBase, angle), draw::polar(c, tickBase + inward * major, angle));
      p.setPen(
          QPen(ax.minorTickStyle.color.value_or(theme_.text), ax.minorTickStyle.thickness, Qt::SolidLine, Qt::FlatCap));
      for (int k = 1; k <= ax.minorTicksPerInterval; ++k) {
        // Four minor ticks in an interval of 10 split it into steps of 2: 12, 14, 16 and 18 after
        // the major tick at 10.
        const double mv = v + k * interval / (ax.minorTicksPerInterval + 1);
        if (mv >= ax.maximum) break;
        const double ma = angleOf(axisIndex, mv);
        p.drawLine(draw::polar(c, tickBase, ma), draw::polar(c, tickBase + inward * minor, ma));
      }
    }
    if (ax.showLabels) {
      const QString number =
          ax.numberFormat.isEmpty() ? format::decimals(v, 3, locale_) : format::pattern(v, ax.numberFormat, locale_);
      const QString text = format::applyTemplate(ax.labelFormat, number);
      const QSizeF s = draw::textSize(font, text);
      const double rad = qDegreesToRadians(angle);
      // Half the text's extent along the spoke, so wide and tall labels keep the same gap to the
      // axis. A text of 30 by 12 needs 15 at 0 degrees and 6 at 90.
      const double half = std::abs(std::cos(rad)) * s.width() / 2 + std::abs(std::sin(rad)) * s.height() / 2;
      const double offset = sizeOf(ax.labelOffset, ax.offsetUnit, R);
      const double r = ax.labelsPosition == LabelPosition::Inside ? R - line - offset - half : R + offset + half;
      draw::text(p, font, ax.axisLabelStyle.color.value_or(theme_.text), draw::polar(c, r, angle), text);
    }
  }
}

void GaugeScene::paintPointers(QPainter& p, const AxisGeom& a, qint64 now) const {
  const RadialAxis& ax = *a.axis;
  const QPointF c = a.centre;
  const double R = a.radius;
  const int axisIndex = int(&a - axes_.data());
  for (const GaugePointer& gp : ax.pointers) {
    if (const auto* rp = std::get_if<RangePointer>(&gp)) {
      const double v = pointerValue(a, rp->value, rp->enableAnimation, rp->animationDuration, rp->animationType, now);
      const double to = angleOf(axisIndex, v);
      if (to > ax.startAngle)
        p.fillPath(band(c, R, sizeOf(rp->width, rp->sizeUnit, R), ax.startAngle, to - ax.startAngle, rp->cornerStyle),
                   axisBrush(a, rp->gradient, rp->color, theme_.text));
    } else if (const auto* np = std::get_if<NeedlePointer>(&gp)) {
      const double v = pointerValue(a, np->value, np->enableAnimation, np->animationDuration, np->animationType, now);
      const double angle = angleOf(axisIndex, v);
      const double len = sizeOf(np->needleLength, np->lengthUnit, R);
      const QPointF tip = draw::polar(c, len, angle);
      // A unit vector across the needle. Half of each width goes to either side, giving a
      // four-cornered shape that tapers from the centre to the tip.
      const QPointF perp = draw::polar({}, 1, angle + 90);
      const QColor color = np->needleColor.value_or(theme_.text);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPolygon(QPolygonF{c + perp * np->needleStartWidth / 2, tip + perp * np->needleEndWidth / 2,
                              tip - perp * np->needleEndWidth / 2, c - perp * np->needleStartWidth / 2});
      // Drawn after the needle to cover its base, and still without an outline from the pen set
      // above.
      const double knob = sizeOf(np->knobStyle.radius, np->knobStyle.sizeUnit, R);
      p.setBrush(np->knobStyle.color.value_or(color));
      p.drawEllipse(c, knob, knob);
    }
  }
}

}  // namespace chart
