/*
 * Lays out, paints and hit-tests a chart's legend. place() stores the legend and items, measures
 * each item into rows or columns from a zero origin, docks the frame at one side and returns the
 * room left for the plot. paint() and hit() then map those stored rectangles into the visible
 * part, shifted by the scroll offset they are given, so they agree only after the same place() and
 * with the same offset. scrollRange() gives that offset's upper limit.
 */
#include "legend/legend_layout.h"

#include <cmath>

#include "core/draw.h"

namespace chart {
namespace {

constexpr double kGap = 6;  // between the legend and the plot

void paintIcon(QPainter& p, const LegendItem& item, const QRectF& r, const QColor& color, const QColor& background) {
  if (item.icon) return draw::shape(p, *item.icon, r, color, color, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  switch (item.type) {
    case SeriesType::Line:
    case SeriesType::StepLine:
    case SeriesType::StackedLine:
    case SeriesType::StackedLine100:
    case SeriesType::Spline: {
      QPainterPath path;
      path.moveTo(r.left(), r.center().y());
      if (item.type == SeriesType::Spline)
        path.cubicTo(r.left() + r.width() / 3, r.top(), r.right() - r.width() / 3, r.bottom(), r.right(),
                     r.center().y());
      else path.lineTo(r.right(), r.center().y());
      p.strokePath(path, QPen(color, 2));
      if (item.marker.visible) {
        const QRectF m(r.center() - QPointF(r.width() / 4, r.height() / 4), r.size() / 2);
        draw::shape(p, item.marker.shape, m, background, color, 1.5);
      }
      break;
    }
    case SeriesType::Area:
    case SeriesType::StepArea:
    case SeriesType::StackedArea:
    case SeriesType::StackedArea100:
    case SeriesType::SplineRangeArea:
    case SeriesType::SplineArea:
      p.drawPolygon(QPolygonF{r.bottomLeft(),
                              {r.left() + r.width() * 0.3, r.top() + r.height() * 0.2},
                              {r.left() + r.width() * 0.6, r.top() + r.height() * 0.6},
                              {r.right(), r.top()},
                              r.bottomRight()});
      break;
    case SeriesType::Scatter: p.drawEllipse(r); break;
    case SeriesType::Pie: p.drawEllipse(r); break;
    case SeriesType::Doughnut: {
      QPainterPath ring;
      ring.addEllipse(r);
      // QPainterPath fills odd-even by default, so the inner ellipse, half as large, cuts the
      // hole.
      ring.addEllipse(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
      p.drawPath(ring);
      break;
    }
    default: p.drawRect(r); break;
  }
}

LegendItemDetails legendItemDetails(const LegendItem& item) {
  const bool circular = item.ref.point >= 0;
  return {item.text, item.color, circular ? 0 : item.ref.series, item.ref.point, item.hidden};
}

}  // namespace

QRectF LegendLayout::place(const Legend& legend, std::vector<LegendItem> items, const QRectF& bounds,
                           LegendPosition autoPosition) {
  legend_ = legend;
  items_ = std::move(items);
  itemRects_.clear();
  // Reset before the early return: the empty rectangle tells paint() and scrollRange() there is
  // nothing to show.
  rect_ = {};
  if (!legend.visible || items_.empty()) return bounds;
  const LegendPosition pos = legend.position == LegendPosition::Auto ? autoPosition : legend.position;
  const bool side = pos == LegendPosition::Left || pos == LegendPosition::Right;
  const bool columnFlow =
      legend.orientation == LegendOrientation::Vertical || (legend.orientation == LegendOrientation::Auto && side);
  // Only the extent towards the plot is limited by the legend's own setting; the other may take
  // the full bounds.
  const double maxW = side ? draw::length(legend.width, bounds.width(), bounds.width() * 0.3) : bounds.width();
  const double maxH = side ? bounds.height() : draw::length(legend.height, bounds.height(), bounds.height() * 0.3);
  const bool wrap = legend.overflowMode == LegendOverflow::Wrap;
  const bool framed = (legend.backgroundColor && legend.backgroundColor->alpha() > 0) ||
                      (legend.borderWidth > 0 && legend.borderColor && legend.borderColor->alpha() > 0);
  // Border plus 4 of air on each side; a border of 1 costs 10 of the width and of the height.
  inset_ = framed ? legend.borderWidth + 4 : 0;
  // The items' own room inside the frame.
  const double itemsW = qMax(0.0, maxW - 2 * inset_), itemsH = qMax(0.0, maxH - 2 * inset_);

  font_ = draw::font(legend.textStyle, 13);
  double x = 0, y = 0, lineExtent = 0, w = 0, h = 0;
  // A builder without a size callback is ignored for measuring, so its items get the standard icon
  // and text size; paint() checks its own callback separately.
  const LegendItemBuilder* builder = legend.itemBuilder && legend.itemBuilder->size ? &*legend.itemBuilder : nullptr;
  for (const LegendItem& item : items_) {
    const QSizeF t = draw::textSize(font_, item.text);
    const QSizeF s =
        builder ? builder->size(legendItemDetails(item))
                : QSizeF(legend.iconWidth + legend.padding / 2 + t.width(), qMax(legend.iconHeight, t.height()) + 4);
    if (columnFlow) {
      // With 50 of room and items 20 high, the third would reach 60 and starts a new column. The
      // `y > 0` test lets an item taller than the room still stand first in a column.
      if (wrap && y > 0 && y + s.height() > itemsH) x += lineExtent + legend.itemPadding, y = 0, lineExtent = 0;
      itemRects_.push_back({QPointF(x, y), s});
      y += s.height();
      lineExtent = qMax(lineExtent, s.width());
    } else {
      if (wrap && x > 0 && x + s.width() > itemsW) y += lineExtent, x = 0, lineExtent = 0;
      itemRects_.push_back({QPointF(x, y), s});
      x += s.width() + legend.itemPadding;
      lineExtent = qMax(lineExtent, s.height());
    }
    // Taken from the item's edges, so the padding after the last item adds nothing to the content
    // size.
    w = qMax(w, itemRects_.back().right());
    h = qMax(h, itemRects_.back().bottom());
  }
  content_ = {w, h};
  // Needs the final width, hence after the loop: in content 100 wide, an item at 0 to 40 goes to
  // 60 to 100.
  if (rtl_) {
    // Mirrored: the first item at the right, lines filled leftwards.
    for (QRectF& r : itemRects_) r.moveLeft(w - r.right());
  }
  // The scroll axis is the one that can overflow: a plain column or wrapped rows run down, a plain
  // row or wrapped columns run across.
  vertical_ = columnFlow ? !wrap : wrap;
  const QSizeF size(qMin(w, itemsW) + 2 * inset_, qMin(h, itemsH) + 2 * inset_);
  QRectF rest = bounds;
  switch (pos) {
    case LegendPosition::Top:
      rect_ = QRectF(bounds.center().x() - size.width() / 2, bounds.top(), size.width(), size.height());
      rest.setTop(rect_.bottom() + kGap);
      break;
    case LegendPosition::Left:
      rect_ = QRectF(bounds.left(), bounds.center().y() - size.height() / 2, size.width(), size.height());
      rest.setLeft(rect_.right() + kGap);
      break;
    case LegendPosition::Right:
      rect_ =
          QRectF(bounds.right() - size.width(), bounds.center().y() - size.height() / 2, size.width(), size.height());
      rest.setRight(rect_.left() - kGap);
      break;
    default:
      rect_ =
          QRectF(bounds.center().x() - size.width() / 2, bounds.bottom() - size.height(), size.width(), size.height());
      rest.setBottom(rect_.top() - kGap);
      break;
  }
  return rest;
}

double LegendLayout::scrollRange() const {
  if (rect_.isEmpty()) return 0;
  const QRectF shown = content();
  // Content 300 high shown in 120 gives 180; content that fits gives 0.
  return qMax(0.0, vertical_ ? content_.height() - shown.height() : content_.width() - shown.width());
}

void LegendLayout::paint(QPainter& p, const QColor& textColor, const QColor& disabled, const QColor& background,
                         double scroll) const {
  if (rect_.isEmpty()) return;
  p.save();
  if (inset_ > 0) {
    // Without a border colour the width counts as 0, which lets the fill cover the whole box and
    // guards the dereference below.
    const double bw = legend_.borderColor ? legend_.borderWidth : 0;
    // On whole pixels, so that a thin frame stays crisp; the fill within the frame, not under it.
    const QRectF box(QPointF(std::round(rect_.left()), std::round(rect_.top())),
                     QPointF(std::round(rect_.right()), std::round(rect_.bottom())));
    if (legend_.backgroundColor) p.fillRect(box.adjusted(bw, bw, -bw, -bw), *legend_.backgroundColor);
    if (bw > 0) {
      p.setPen(QPen(*legend_.borderColor, bw));
      p.setBrush(Qt::NoBrush);
      // A pen straddles its path, so half a width inwards puts the stroke just inside the box: a
      // border of 2 covers 0 to 2.
      p.drawRect(box.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2));
    }
  }
  // Text on a legend of its own colour contrasts with that colour as it shows over the chart.
  QColor text = textColor;
  if (legend_.backgroundColor && legend_.backgroundColor->alpha() > 0) {
    const QColor& c = *legend_.backgroundColor;
    const double a = c.alphaF();
    // Half-transparent black over a white chart mixes to a lightness of 0.5, below 0.55, so the
    // text turns white.
    const double lightness = QColor::fromRgbF(float(c.redF() * a + background.redF() * (1 - a)),
                                              float(c.greenF() * a + background.greenF() * (1 - a)),
                                              float(c.blueF() * a + background.blueF() * (1 - a)))
                                 .lightnessF();
    text = lightness < 0.55 ? QColor(Qt::white) : QColor(Qt::black);
  }
  const QRectF shown = content();
  // Set before the translation, so the clip stays with the legend while the items scroll beneath
  // it.
  p.setClipRect(shown.adjusted(-1, -1, 1, 1));
  p.translate(shown.topLeft() - (vertical_ ? QPointF(0, scroll) : QPointF(scroll, 0)));
  p.setFont(font_);
  for (size_t i = 0; i < items_.size(); ++i) {
    const LegendItem& item = items_[i];
    const QRectF& r = itemRects_[i];
    if (legend_.itemBuilder && legend_.itemBuilder->paint) {
      legend_.itemBuilder->paint(p, r, legendItemDetails(item));
      // The client's painting may have changed the font for the items after it.
      p.setFont(font_);
      continue;
    }
    const double iconLeft = rtl_ ? r.right() - legend_.iconWidth : r.left();
    const QRectF icon(iconLeft, r.center().y() - legend_.iconHeight / 2, legend_.iconWidth, legend_.iconHeight);
    p.setOpacity(legend_.opacity);
    paintIcon(p, item, icon, item.hidden ? disabled : item.color, background);
    p.setOpacity(1);
    p.setPen(item.hidden ? disabled : draw::orDefault(legend_.textStyle.color, text));
    const double textWidth = r.width() - legend_.iconWidth - legend_.padding / 2;
    const QRectF text(rtl_ ? r.left() : icon.right() + legend_.padding / 2, r.top(), textWidth, r.height());
    // AlignAbsolute stops Qt from mirroring left and right by the painter's direction, as rtl_ has
    // settled them already.
    p.drawText(text, (rtl_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter, item.text);
  }
  p.restore();
}

std::optional<PointRef> LegendLayout::hit(QPointF position, double scroll) const {
  const QRectF shown = content();
  if (!shown.contains(position)) return std::nullopt;
  // Undoes the translation in paint(), so the scroll is added here and subtracted there: with
  // vertical scroll 50, a position 10 below the top tests height 60.
  const QPointF local = position - shown.topLeft() + (vertical_ ? QPointF(0, scroll) : QPointF(scroll, 0));
  for (size_t i = 0; i < items_.size(); ++i)
    if (itemRects_[i].contains(local)) return items_[i].ref;
  return std::nullopt;
}

}  // namespace chart
