/*
 * Measures and paints tooltip boxes. tooltipSize() gives the box size, paintTooltip() places a box
 * of that size by the anchor, and paintTooltipBox() draws the outline with its nub and then the
 * content, also for callers that choose the place themselves. Measuring and painting repeat the
 * same fonts, paddings and gaps, so a change to one has to be made in the other or the text no
 * longer fits. Content with a painted part skips the header, text and markers.
 */
#include "interaction/tooltip_painter.h"

#include <algorithm>
#include <cmath>

#include "core/draw.h"

namespace chart {
namespace {

constexpr double kPad = 6, kNub = 6, kMarker = 8, kPaintedPad = 3;

// Built alike for measuring and painting. `header` copies `text`, so `text` has to be declared
// first: members are initialised in declaration order.
struct TooltipFonts {
  QFont text, header;
  explicit TooltipFonts(const TooltipBehavior& b) : text(draw::font(b.textStyle, 12)), header(text) {
    header.setWeight(QFont::Bold);
  }
};

// Where the marker goes: beside each line of a grouped tooltip, else beside the text.
double markerWidth(const TooltipContent& c, const TooltipBehavior& b) {
  // Eight for the marker and five for the gap to the text.
  return b.canShowMarker && !c.args.text.isEmpty() ? kMarker + 5 : 0;
}

}  // namespace

QString formatTooltip(const QString& format, const QHash<QString, QString>& tokens) {
  QStringList keys = tokens.keys();
  // Longest token first, so that a token which begins with a shorter one is replaced whole rather
  // than broken by it.
  std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QString out = format;
  for (const QString& k : keys) out.replace(k, tokens.value(k));
  return out;
}

QSizeF tooltipSize(const TooltipContent& content, const TooltipBehavior& b) {
  // A painted part of 100 by 40 gives a box of 106 by 46.
  if (content.painted) return content.painted->size + QSizeF(2 * kPaintedPad, 2 * kPaintedPad);
  const TooltipFonts fonts(b);
  const QString& header = content.args.header;
  const QString& text = content.args.text;
  const QSizeF hs = header.isEmpty() ? QSizeF() : draw::textSize(fonts.header, header);
  const QSizeF ts = text.isEmpty() ? QSizeF() : draw::textSize(fonts.text, text);
  const double w = qMax(hs.width(), ts.width() + markerWidth(content, b)) + 2 * kPad;
  // The 5 between header and text is the 2 above and the 3 below the separator line in
  // paintTooltipBox().
  const double h = hs.height() + ts.height() + (header.isEmpty() || text.isEmpty() ? 0 : 5) + 2 * kPad;
  return {w, h};
}

void paintTooltip(QPainter& p, const QRectF& bounds, const TooltipContent& content, const TooltipBehavior& b,
                  const Theme& theme, double opacity) {
  const QSizeF size = tooltipSize(content, b);
  const QPointF a = content.anchor;
  const bool above = a.y() - kNub - size.height() >= bounds.top();
  // Centred on the anchor, then pushed inside: 100 wide at anchor 280 in bounds 0 to 300 starts at
  // 200, not 230. The qMax keeps the limits in order for a box wider than the bounds, which then
  // starts at the left.
  const double x = qBound(bounds.left(), a.x() - size.width() / 2, qMax(bounds.left(), bounds.right() - size.width()));
  const QRectF box(QPointF(x, above ? a.y() - kNub - size.height() : a.y() + kNub), size);
  paintTooltipBox(p, box, a, content, b, theme, opacity);
}

void paintTooltipBox(QPainter& p, const QRectF& box, std::optional<QPointF> nubTo, const TooltipContent& content,
                     const TooltipBehavior& b, const Theme& theme, double opacity) {
  QPainterPath shape;
  shape.addRoundedRect(box, 4, 4);
  // An anchor inside the box gets no nub, as there is no side for it to leave from.
  if (nubTo && !box.contains(*nubTo)) {
    const QPointF a = *nubTo;
    QPolygonF tip;
    if (a.y() >= box.bottom() || a.y() <= box.top()) {
      // The nub's base keeps off the rounded corners while its tip stays on the anchor, so near a
      // corner the nub slants.
      const double nx = qBound(box.left() + 6, a.x(), box.right() - 6);
      const double edge = a.y() >= box.bottom() ? box.bottom() : box.top();
      tip << QPointF(nx - kNub, edge) << a << QPointF(nx + kNub, edge);
    } else {
      const double ny = qBound(box.top() + 6, a.y(), box.bottom() - 6);
      const double edge = a.x() <= box.left() ? box.left() : box.right();
      tip << QPointF(edge, ny - kNub) << a << QPointF(edge, ny + kNub);
    }
    QPainterPath tipPath;
    tipPath.addPolygon(tip);
    // One merged outline, so the border runs around the nub and not across its base.
    shape = shape.united(tipPath);
  }

  p.save();
  p.setOpacity(p.opacity() * qBound(0.0, opacity, 1.0) * b.opacity);
  // A width of 0 has to mean no pen at all, since Qt draws a zero-width pen as a one-pixel line.
  p.setPen(b.borderWidth > 0 ? QPen(b.borderColor.value_or(theme.tooltipText), b.borderWidth) : QPen(Qt::NoPen));
  p.setBrush(b.color.value_or(theme.tooltipFill));
  p.drawPath(shape);
  if (content.painted) {
    if (content.painted->paint) {
      // On whole pixels, so the client's edges stay sharp.
      const QSizeF s = content.painted->size;
      const QPointF corner = box.center() - QPointF(s.width() / 2, s.height() / 2);
      content.painted->paint(p, QRectF(QPointF(std::round(corner.x()), std::round(corner.y())), s));
    }
    p.restore();
    return;
  }
  const TooltipFonts fonts(b);
  const QString& header = content.args.header;
  const QString& text = content.args.text;
  const QSizeF hs = header.isEmpty() ? QSizeF() : draw::textSize(fonts.header, header);
  const QFontMetricsF metrics(fonts.text);
  const QColor fg = b.textStyle.color.value_or(theme.tooltipText);
  double y = box.top() + kPad;
  if (!header.isEmpty()) {
    p.setFont(fonts.header);
    p.setPen(fg);
    p.drawText(QRectF(box.left(), y, box.width(), hs.height()), Qt::AlignCenter, header);
    y += hs.height() + 2;
    if (!text.isEmpty()) {
      p.setPen(QPen(draw::withAlpha(fg, 0.5), 1));
      p.drawLine(QPointF(box.left() + kPad, y), QPointF(box.right() - kPad, y));
      y += 3;
    }
  }
  if (!text.isEmpty()) {
    // A grouped tooltip has a marker on each line in its series' colour; the rest one beside the text.
    const QStringList lines = content.lineColors.empty() ? QStringList{text} : text.split(QLatin1Char('\n'));
    const double markerW = markerWidth(content, b);
    // Right to left (the painter's direction): the marker after the text, at the right.
    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QSizeF ts = draw::textSize(metrics, lines[i]);
      double tx = box.left() + kPad;
      if (markerW > 0) {
        const double mx = rtl ? box.right() - kPad - kMarker : tx;
        // Lines beyond the last colour reuse it; without line colours the one entry may hold
        // several lines and gets a single marker beside its middle.
        const QColor color =
            content.lineColors.empty()
                ? content.color
                : content.lineColors[std::size_t(qMin<qsizetype>(i, qsizetype(content.lineColors.size()) - 1))];
        draw::shape(p, Shape::Circle, QRectF(mx, y + ts.height() / 2 - kMarker / 2, kMarker, kMarker), color, fg, 1);
        if (!rtl) tx += markerW;
      }
      p.setFont(fonts.text);
      p.setPen(fg);
      p.drawText(QRectF(tx, y, ts.width() + 1, ts.height()), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
      y += ts.height();
    }
  }
  p.restore();
}

}  // namespace chart
