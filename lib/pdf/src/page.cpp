/*
 * Places a page's client area inside its margins and its section's top and bottom bands, and
 * converts between that area and PDF coordinates. Client points count down from the area's top
 * left, PDF points up from the page's bottom left.
 */
#include "pdf/page.h"

#include "pdf/document.h"
#include "pdf/graphics.h"
#include "pdf/section.h"

#include <podofo/podofo.h>

namespace pdf {

Page::Page(Document& document, Section& section, int index, QSizeF size, QMarginsF margins)
    : document_(document), section_(section), index_(index), size_(size), margins_(margins) {}

Page::~Page() = default;

QSizeF Page::clientSize() const {
  return {size_.width() - margins_.left() - margins_.right(),
          size_.height() - margins_.top() - margins_.bottom() - section_.topHeight() - section_.bottomHeight()};
}

QPointF Page::clientOrigin() const { return {margins_.left(), margins_.top() + section_.topHeight()}; }

// On a page 842 high with a left margin of 50, a top margin of 40 and a top band of 20, client
// (10, 100) becomes (60, 682).
QPointF Page::toPdf(QPointF client) const {
  const QPointF o = clientOrigin();
  return {o.x() + client.x(), size_.height() - (o.y() + client.y())};
}

// Created on first use, with the client origin as it stands at that call.
Graphics& Page::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>(document_, *this, clientOrigin());
  return *graphics_;
}

void Page::addDocumentLink(const QRectF& rect, Page& target, QPointF point) {
  // PdfRect wants the lower left corner, which is the rectangle's bottom left before y is turned
  // over.
  const QPointF bl = toPdf(rect.bottomLeft());
  PoDoFo::PdfAnnotation* link = podofo()->CreateAnnotation(
      PoDoFo::ePdfAnnotation_Link, PoDoFo::PdfRect(bl.x(), bl.y(), rect.width(), rect.height()));
  const QPointF dest = target.toPdf(point);
  link->SetDestination(PoDoFo::PdfDestination(target.podofo(), dest.x(), dest.y(), 0));
  link->SetBorderStyle(0, 0, 0);
  link->SetFlags(PoDoFo::ePdfAnnotationFlags_Print);
}

PoDoFo::PdfPage* Page::podofo() const { return document_.podofo().GetPage(index_); }

}  // namespace pdf
