/*
 * Paints the trackball and the crosshair over a chart, with their tooltips. Both copy their style
 * into a temporary TooltipBehavior, measure with tooltipSize() and draw with paintTooltipBox().
 * The trackball first gathers its boxes and spreads them apart, so drawing waits until the
 * positions are final; the crosshair places each axis tip on its own.
 */
#include "interaction/tracking_painter.h"

#include <algorithm>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"

namespace chart {
namespace {

constexpr double kTooltipGap = 8;  // from a point or an axis line to its tooltip

QPen linePen(const std::optional<QColor>& color, double width, const QList<qreal>& dashes, const Theme& theme) {
  QPen pen(color.value_or(theme.axisLine), width);
  // Qt counts a dash pattern in pen widths, so the width goes along with the lengths.
  if (!dashes.isEmpty()) pen.setDashPattern(draw::dashes(dashes, width));
  return pen;
}

// A box of `size` beside `anchor`: after it where it fits, else before it; centred across.
QRectF beside(const QPointF& anchor, const QSizeF& size, const QRectF& bounds) {
  // With bounds ending at 300, a box 50 wide at anchor 280 would reach 338, so it goes before the
  // anchor, from 222 to 272.
  double x = anchor.x() + kTooltipGap;
  if (x + size.width() > bounds.right()) x = anchor.x() - kTooltipGap - size.width();
  x = qMax(bounds.left(), x);
  return {QPointF(x, anchor.y() - size.height() / 2), size};
}

// Moves boxes down until none overlaps the one above it, then the stack back up where it leaves the bounds.
void spreadApart(std::vector<QRectF>& boxes, const QRectF& bounds) {
  // Sorted through indices, as `boxes` has to stay in step with the tooltips it was built from.
  std::vector<std::size_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].top() < boxes[b].top(); });
  for (std::size_t k = 1; k < order.size(); ++k) {
    QRectF& box = boxes[order[k]];
    const QRectF& above = boxes[order[k - 1]];
    // Boxes that share no horizontal span may stand level. Otherwise, with the upper box ending at
    // 30, one starting at 20 moves to 32.
    if (box.left() < above.right() && above.left() < box.right() && box.top() < above.bottom() + 2)
      box.moveTop(above.bottom() + 2);
  }
  double over = 0;
  for (const QRectF& box : boxes) over = qMax(over, box.bottom() - bounds.bottom());
  // The shift back up is limited by the highest box's room: 30 over the bottom with 12 free above
  // moves the stack by 12, and a box already above the top stops the shift.
  for (const QRectF& box : boxes) over = qMin(over, box.top() - bounds.top());
  if (over > 0)
    for (QRectF& box : boxes) box.translate(0, -over);
}

}  // namespace

void paintTrackball(QPainter& p, const QRectF& bounds, const Tracking& shown, const TrackballBehavior& b,
                    const Theme& theme) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (shown.line) {
    p.setPen(linePen(b.lineColor, b.lineWidth, b.lineDashArray, theme));
    p.drawLine(*shown.line);
  }
  const TrackballMarkerSettings& m = b.markerSettings;
  for (const auto& [at, color] : shown.markers) {
    const QRectF r(at.x() - m.width / 2, at.y() - m.height / 2, m.width, m.height);
    draw::shape(p, m.shape, r, m.color.value_or(theme.background), m.borderColor.value_or(color), m.borderWidth);
  }
  // Only the text style and marker setting carry over; the rest of the look keeps
  // TooltipBehavior's defaults.
  TooltipBehavior look;
  look.textStyle = b.textStyle;
  look.canShowMarker = b.canShowMarker;
  std::vector<QRectF> boxes;
  for (const TooltipContent& c : shown.tooltips) {
    const QSizeF size = tooltipSize(c, look);
    if (b.tooltipDisplayMode != TrackballDisplayMode::GroupAllPoints) {
      boxes.push_back(beside(c.anchor, size, bounds));
      continue;
    }
    // A group stands beside the line at its top, middle or bottom.
    QRectF box = beside(c.anchor, size, bounds);
    // Near hangs the box down from the anchor's height and Far stands it above; otherwise it stays
    // centred by beside().
    if (b.tooltipAlignment == ChartAlignment::Near) box.moveTop(c.anchor.y());
    if (b.tooltipAlignment == ChartAlignment::Far) box.moveBottom(c.anchor.y());
    boxes.push_back(box);
  }
  spreadApart(boxes, bounds);
  const bool grouped = b.tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints;
  // A group belongs to several points, so its box has no nub.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    paintTooltipBox(p, boxes[i], grouped ? std::nullopt : std::optional(shown.tooltips[i].anchor), shown.tooltips[i],
                    look, theme, 1);
  p.restore();
}

void paintCrosshair(QPainter& p, const QRectF& bounds, const CrosshairShown& shown, const CrosshairBehavior& b,
                    const Theme& theme) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(linePen(b.lineColor, b.lineWidth, b.lineDashArray, theme));
  if (shown.vertical) p.drawLine(*shown.vertical);
  if (shown.horizontal) p.drawLine(*shown.horizontal);
  for (const CrosshairShown::AxisTip& tip : shown.tips) {
    TooltipBehavior look;
    look.color = tip.style.color;
    look.borderColor = tip.style.borderColor;
    look.borderWidth = tip.style.borderWidth;
    look.textStyle = tip.style.textStyle;
    look.canShowMarker = false;
    TooltipContent c;
    c.args.text = tip.text;
    c.anchor = tip.anchor;
    const QSizeF size = tooltipSize(c, look);
    const QPointF a = tip.anchor;
    QRectF box;
    // An opposed axis has its tip on the other side: above rather than below a horizontal one,
    // right rather than left of a vertical one.
    if (tip.horizontal) {
      box = QRectF(
          QPointF(a.x() - size.width() / 2, tip.opposed ? a.y() - kTooltipGap - size.height() : a.y() + kTooltipGap),
          size);
      // The box may slide along the axis to stay in bounds, but the nub still aims at the anchor
      // passed below.
      box.moveLeft(qBound(bounds.left(), box.left(), qMax(bounds.left(), bounds.right() - size.width())));
    } else {
      box = QRectF(
          QPointF(tip.opposed ? a.x() + kTooltipGap : a.x() - kTooltipGap - size.width(), a.y() - size.height() / 2),
          size);
      box.moveTop(qBound(bounds.top(), box.top(), qMax(bounds.top(), bounds.bottom() - size.height())));
      // Wider than the labels beside the plot: kept in the view, over the axis.
      box.moveLeft(qBound(bounds.left(), box.left(), qMax(bounds.left(), bounds.right() - size.width())));
    }
    paintTooltipBox(p, box, a, c, look, theme, 1);
  }
  p.restore();
}

}  // namespace chart
