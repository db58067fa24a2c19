/*
 * Makes a one-page PDF from an encoded image, with a page without margins in the requested
 * orientation and the image centred on it.
 */
#include "pdf/image_page.h"

#include "pdf/document.h"
#include "pdf/graphics.h"
#include "pdf/page.h"

#include <podofo/podofo.h>

namespace pdf {

QByteArray imagePageDocument(const QByteArray& encoded, bool landscape) {
  Document document;
  const PoDoFo::PdfImage* image = document.imageObject(encoded);
  const double w = image->GetWidth(), h = image->GetHeight();
  const double longSide = std::max(w, h), shortSide = std::min(w, h);
  const QSizeF page = landscape ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
  document.setMargins({});
  document.setPageSize(page);
  // An image of 400 by 300 on an upright page of 300 by 400 is scaled by 0.75 to 300 by 225, which
  // leaves 87.5 above and below.
  const double scale = std::min(page.width() / w, page.height() / h);
  const QSizeF drawn(w * scale, h * scale);
  document.addPage().graphics().drawImage(
      encoded, QRectF(QPointF((page.width() - drawn.width()) / 2, (page.height() - drawn.height()) / 2), drawn));
  return document.save();
}

}  // namespace pdf
