#include "axis/axis_extras.h"

#include <QDateTime>
#include <QFontMetricsF>

#include "axis/axis_scale.h"
#include "core/draw.h"

#include <cmath>

namespace chart::axis_extras {
namespace {

constexpr double kLevelPadding = 8;

void paintBandText(QPainter& p, const PlotBand& b, const QRectF& r) {
  if (b.text.isEmpty()) return;
  const QFont font = draw::font(b.textStyle, 12);
  const QSizeF size = draw::textSize(font, b.text);
  p.save();
  p.translate(r.center() + QPointF(0, -b.verticalTextPadding));
  p.rotate(b.textAngle);
  p.setFont(font);
  p.setPen(b.textStyle.color.value_or(Qt::black));
  p.drawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), Qt::AlignCenter, b.text);
  p.restore();
}

}  // namespace

void paintPlotBands(QPainter& p, const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot,
                    bool aboveSeries) {
  const Axis& a = s.axis();
  for (const PlotBand& b : a.plotBands) {
    if (!b.isVisible || b.shouldRenderAboveSeries != aboveSeries) continue;
    const double from = b.start.value_or(s.min()), to = b.end.value_or(s.max());
    const double width = b.size.value_or(to - from);
    // Repeats step in the axis' units; a date axis steps by its interval type's length.
    const double every =
        b.repeatEvery * (a.kind == AxisKind::DateTime ? s.interval() / qMax(1.0, a.interval.value_or(1)) : 1);
    const double until = b.repeatUntil.value_or(s.max());
    double o0 = other.min(), o1 = other.max();
    if (b.associatedAxisStart) o0 = *b.associatedAxisStart;
    if (b.associatedAxisEnd) o1 = *b.associatedAxisEnd;
    const double q0 = other.toPx(o0), q1 = other.toPx(o1);
    p.save();
    p.setClipRect(plot);
    for (int n = 0; n < 1000; ++n) {
      const double start = from + n * every;
      if (n > 0 && (!b.isRepeatable || start > until || every <= 0)) break;
      const double end = b.isRepeatable || b.size ? start + width : to;
      const double p0 = s.toPx(start), p1 = s.toPx(end);
      const QRectF r = horizontal ? QRectF(QPointF(p0, q0), QPointF(p1, q1)).normalized()
                                  : QRectF(QPointF(q0, p0), QPointF(q1, p1)).normalized();
      p.setPen(b.borderWidth > 0 && b.borderColor.alpha() ? QPen(b.borderColor, b.borderWidth) : QPen(Qt::NoPen));
      p.setBrush(draw::withAlpha(b.color, b.opacity));
      p.drawRect(r);
      paintBandText(p, b, r);
    }
    p.restore();
  }
}

double multiLevelExtent(const AxisScale& s) {
  const Axis& a = s.axis();
  if (a.multiLevelLabels.empty() || !a.visible) return 0;
  int levels = 0;
  for (const MultiLevelLabel& l : a.multiLevelLabels) levels = qMax(levels, l.level + 1);
  const double row = draw::textSize(draw::font(a.labelStyle, 12), QStringLiteral("Xg")).height() + kLevelPadding;
  return levels * row;
}

void paintLabelFrames(QPainter& p, const AxisScale& s, bool horizontal, double edge, double labelsEnd, double outward,
                      const Theme& theme) {
  const Axis& a = s.axis();
  if (!a.visible) return;
  const bool category = a.kind == AxisKind::Category || a.kind == AxisKind::DateTimeCategory;
  const auto line = [&](double along, double from, double to) {
    return horizontal ? QLineF(along, from, along, to) : QLineF(from, along, to, along);
  };
  if (a.border.width > 0) {
    p.setPen(QPen(a.border.color.value_or(theme.axisLine), a.border.width));
    for (double v : s.majorLines()) p.drawLine(line(s.toPx(v), edge, labelsEnd));
    if (a.border.type == AxisBorderType::Rectangle) {
      const double lo = s.toPx(s.min()), hi = s.toPx(s.max());
      p.drawLine(horizontal ? QLineF(lo, labelsEnd, hi, labelsEnd) : QLineF(labelsEnd, lo, labelsEnd, hi));
    }
  }
  if (a.multiLevelLabels.empty()) return;
  const QFont font = draw::font(a.labelStyle, 12);
  const double row = draw::textSize(font, QStringLiteral("Xg")).height() + kLevelPadding;
  const auto valueOf = [&](const XValue& x, double half) {
    if (const auto* t = std::get_if<QString>(&x)) return s.categoryIndex(*t) + half;
    if (const auto* d = std::get_if<QDateTime>(&x)) return double(d->toMSecsSinceEpoch());
    if (const auto* d = std::get_if<double>(&x)) return *d + (category ? half : 0);
    return std::nan("");
  };
  p.setFont(font);
  for (const MultiLevelLabel& l : a.multiLevelLabels) {
    const double from = valueOf(l.start, -0.5), to = valueOf(l.end, 0.5);
    if (std::isnan(from) || std::isnan(to)) continue;
    const double p0 = s.toPx(from), p1 = s.toPx(to);
    const double near = labelsEnd + outward * l.level * row, far = near + outward * row;
    const QRectF r = horizontal ? QRectF(QPointF(p0, near), QPointF(p1, far)).normalized()
                                : QRectF(QPointF(near, p0), QPointF(far, p1)).normalized();
    if (a.multiLevelLabelBorder.width > 0) {
      p.setPen(QPen(a.multiLevelLabelBorder.color.value_or(theme.axisLine), a.multiLevelLabelBorder.width));
      p.setBrush(Qt::NoBrush);
      if (a.multiLevelLabelBorder.type == AxisBorderType::Rectangle) p.drawRect(r);
      else p.drawLine(line(p0, near, far)), p.drawLine(line(p1, near, far));
    }
    p.setPen(a.labelStyle.color.value_or(theme.text));
    p.drawText(r, Qt::AlignCenter, l.text);
  }
}

}  // namespace chart::axis_extras
