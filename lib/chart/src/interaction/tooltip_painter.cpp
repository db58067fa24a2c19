#include "interaction/tooltip_painter.h"

#include <algorithm>

#include "core/draw.h"

namespace chart {

QString formatTooltip(const QString& format, const QHash<QString, QString>& tokens) {
  QStringList keys = tokens.keys();
  std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QString out = format;
  for (const QString& k : keys) out.replace(k, tokens.value(k));
  return out;
}

void paintTooltip(QPainter& p, const QRectF& bounds, const TooltipContent& content, const TooltipBehavior& b,
                  const Theme& theme, double opacity) {
  constexpr double pad = 6, nub = 6, marker = 8;
  const QFont textFont = draw::font(b.textStyle, 12);
  QFont headerFont = textFont;
  headerFont.setWeight(QFont::Bold);
  const QString& header = content.args.header;
  const QString& text = content.args.text;
  const QSizeF hs = header.isEmpty() ? QSizeF() : draw::textSize(headerFont, header);
  const QSizeF ts = text.isEmpty() ? QSizeF() : draw::textSize(textFont, text);
  const double markerW = b.canShowMarker && !text.isEmpty() ? marker + 5 : 0;
  const double w = qMax(hs.width(), ts.width() + markerW) + 2 * pad;
  const double h = hs.height() + ts.height() + (header.isEmpty() || text.isEmpty() ? 0 : 5) + 2 * pad;
  const QPointF a = content.anchor;
  const bool above = a.y() - nub - h >= bounds.top();
  const double x = qBound(bounds.left(), a.x() - w / 2, qMax(bounds.left(), bounds.right() - w));
  const QRectF box(x, above ? a.y() - nub - h : a.y() + nub, w, h);

  QPainterPath shape;
  shape.addRoundedRect(box, 4, 4);
  QPolygonF tip;
  const double nx = qBound(box.left() + 6, a.x(), box.right() - 6);
  const double edge = above ? box.bottom() : box.top();
  tip << QPointF(nx - nub, edge) << a << QPointF(nx + nub, edge);
  QPainterPath tipPath;
  tipPath.addPolygon(tip);
  shape = shape.united(tipPath);

  p.save();
  p.setOpacity(p.opacity() * qBound(0.0, opacity, 1.0) * b.opacity);
  p.setPen(b.borderWidth > 0 ? QPen(b.borderColor.value_or(theme.tooltipText), b.borderWidth) : QPen(Qt::NoPen));
  p.setBrush(b.color.value_or(theme.tooltipFill));
  p.drawPath(shape);
  const QColor fg = b.textStyle.color.value_or(theme.tooltipText);
  double y = box.top() + pad;
  if (!header.isEmpty()) {
    p.setFont(headerFont);
    p.setPen(fg);
    p.drawText(QRectF(box.left(), y, box.width(), hs.height()), Qt::AlignCenter, header);
    y += hs.height() + 2;
    if (!text.isEmpty()) {
      p.setPen(QPen(draw::withAlpha(fg, 0.5), 1));
      p.drawLine(QPointF(box.left() + pad, y), QPointF(box.right() - pad, y));
      y += 3;
    }
  }
  if (!text.isEmpty()) {
    double tx = box.left() + pad;
    // Right to left (the painter's direction): the marker after the text, at the right.
    const bool rtl = p.layoutDirection() == Qt::RightToLeft;
    if (markerW > 0) {
      const double mx = rtl ? box.right() - pad - marker : tx;
      draw::shape(p, Shape::Circle, QRectF(mx, y + ts.height() / 2 - marker / 2, marker, marker), content.color, fg, 1);
      if (!rtl) tx += markerW;
    }
    p.setFont(textFont);
    p.setPen(fg);
    p.drawText(QRectF(tx, y, ts.width() + 1, ts.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  p.restore();
}

}  // namespace chart
