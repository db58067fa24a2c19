/*
 * Small helpers over qpdf that look up a page by zero-based index, give its crop box as a Qt
 * rectangle and build a Helvetica font dictionary.
 */
#include "qpdf_page.h"

#include <qpdf/QPDF.hh>

#include <stdexcept>

namespace pdf {

QPDFPageObjectHelper qpdfPage(QPDF& qpdf, int index) {
  // qpdf keeps the page list; copying it into helpers for every look-up made a pass over all
  // pages quadratic.
  const std::vector<QPDFObjectHandle>& pages = qpdf.getAllPages();
  // The message counts pages from one: index 4 in a four-page document reports page 5.
  if (index < 0 || size_t(index) >= pages.size())
    throw std::out_of_range("The document has no page " + std::to_string(index + 1));
  return QPDFPageObjectHelper(pages[size_t(index)]);
}

QRectF qpdfPageBox(QPDFPageObjectHelper page) {
  // qpdf falls back to the media box where no crop box is given. Corners [612 792 0 0] come out as
  // (0, 0) to (612, 792).
  const QPDFObjectHandle::Rectangle r = page.getCropBox(true).getArrayAsRectangle();
  return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

QPDFObjectHandle qpdfHelveticaFont() {
  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
  font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Helvetica"));
  font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
  return font;
}

}  // namespace pdf
