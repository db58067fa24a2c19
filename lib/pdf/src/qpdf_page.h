#pragma once

#include <QRectF>

#include <qpdf/QPDFPageObjectHelper.hh>

class QPDF;

namespace pdf {

// The page at `index`; throws std::out_of_range for a page the document lacks.
QPDFPageObjectHelper qpdfPage(QPDF& qpdf, int index);
// The crop box in PDF user space (bottom-left origin), normalised.
QRectF qpdfPageBox(QPDFPageObjectHelper page);
// A direct dictionary of the standard Helvetica font in WinAnsi encoding, for "/Helv" resources.
QPDFObjectHandle qpdfHelveticaFont();

}  // namespace pdf
