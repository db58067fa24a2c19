#include "pdf/bookmark.h"

#include "pdf/page.h"

#include <podofo/podofo.h>

namespace pdf {

Bookmark Bookmark::addChild(const QString& title, Page& page, QPointF point, const QColor& color) {
  const QPointF dest = page.toPdf(point);
  const QByteArray utf8 = title.toUtf8();
  PoDoFo::PdfOutlineItem* child =
      item_->CreateChild(PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData())),
                         PoDoFo::PdfDestination(page.podofo(), dest.x(), dest.y(), 0));
  child->SetTextColor(color.redF(), color.greenF(), color.blueF());
  return Bookmark(document_, child);
}

}  // namespace pdf
