/*
 * Lays out the title and legend around a chart and paints them. place() takes the margin off the
 * bounds, then the title's strip, and gives the remainder to the legend, whose leftover becomes
 * the plot area. paint() draws from the rectangles and font stored there, so place() has to run
 * first.
 */
#include "layout/frame.h"

#include "core/draw.h"

namespace chart {

void Frame::place(const QRectF& bounds, const QMarginsF& margin, const ChartTitle& title, const Legend& legend,
                  std::vector<LegendItem> items, LegendPosition autoPosition) {
  title_ = title;
  QRectF rest = bounds.marginsRemoved(margin);
  titleRect_ = {};
  if (!title.text.isEmpty()) {
    titleFont_ = draw::font(title.textStyle, 15);
    const QSizeF s = draw::textSize(titleFont_, title.text);
    titleRect_ = QRectF(rest.left(), rest.top(), rest.width(), s.height());
    rest.setTop(titleRect_.bottom() + 5);
  }
  area_ = legend_.place(legend, std::move(items), rest, autoPosition);
}

void Frame::paint(QPainter& p, const Theme& theme, double legendScroll) const {
  if (!titleRect_.isEmpty()) {
    p.setFont(titleFont_);
    p.setPen(draw::orDefault(title_.textStyle.color, theme.text));
    Qt::Alignment h = title_.alignment & Qt::AlignHorizontal_Mask;
    // Flipping both bits swaps left for right; a centred or unset alignment is left alone.
    if (rtl_ && (h & (Qt::AlignLeft | Qt::AlignRight))) h ^= Qt::AlignLeft | Qt::AlignRight;
    p.drawText(titleRect_, (h ? h : Qt::AlignHCenter) | Qt::AlignVCenter, title_.text);
  }
  legend_.paint(p, theme.text, theme.disabled, theme.background, legendScroll);
}

}  // namespace chart
