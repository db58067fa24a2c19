/*
 * Records drawing calls as steps and replays them on a page, in the order they were added, so
 * later ones draw over earlier ones. Each step holds copies of its arguments, which need not
 * outlive the call that added it.
 */
#include "pdf/page_template.h"

#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/pen.h"

namespace pdf {

void PageTemplate::drawString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                              TextFormat format) {
  steps_.push_back([=](Graphics& g, int, int) { g.drawString(text, font, brush, rect, format); });
}

void PageTemplate::drawLine(const Pen& pen, QPointF from, QPointF to) {
  steps_.push_back([=](Graphics& g, int, int) { g.drawLine(pen, from, to); });
}

void PageTemplate::drawCompositeField(const QString& format, const Font& font, const QColor& brush, QPointF point) {
  steps_.push_back([=](Graphics& g, int number, int count) {
    // Filled in on a copy, so the placeholders survive for the next page: "{0} / {1}" gives "2 /
    // 10" on page 2 of 10.
    QString text = format;
    text.replace(QLatin1String("{0}"), QString::number(number)).replace(QLatin1String("{1}"), QString::number(count));
    g.drawString(text, font, brush, point);
  });
}

void PageTemplate::render(Graphics& graphics, int pageNumber, int pageCount) const {
  graphics.setTransparency(transparency_);
  for (const Step& step : steps_) step(graphics, pageNumber, pageCount);
  graphics.setTransparency(1);
}

}  // namespace pdf
