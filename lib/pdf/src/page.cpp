#include "pdf/page.h"

#include "pdf/document.h"

#include <podofo/podofo.h>


namespace pdf {

Page::Page(Document& document, int index, QSizeF size, QMarginsF margins)
    : document_(document), index_(index), size_(size), margins_(margins) {}

QSizeF Page::clientSize() const {
    return {size_.width() - margins_.left() - margins_.right(),
            size_.height() - margins_.top() - margins_.bottom()};
}

QPointF Page::clientOrigin() const { return {margins_.left(), margins_.top()}; }

PoDoFo::PdfPage* Page::podofo() const { return document_.podofo().GetPage(index_); }

}  // namespace pdf
