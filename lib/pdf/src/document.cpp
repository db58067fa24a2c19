#include "pdf/document.h"

#include "pdf/page.h"

#include <podofo/podofo.h>

#include <deque>
#include <stdexcept>

namespace pdf {

struct Document::Data {
    Conformance conformance;
    PoDoFo::PdfMemDocument doc;
    QSizeF pageSize{595, 842};
    QMarginsF margins{40, 40, 40, 40};
    std::deque<Page> pages;
};

Document::Document(Conformance conformance) : d(std::make_unique<Data>()) {
    d->conformance = conformance;
}

Document::~Document() = default;

Conformance Document::conformance() const { return d->conformance; }
QSizeF Document::pageSize() const { return d->pageSize; }
void Document::setPageSize(QSizeF size) { d->pageSize = size; }
QMarginsF Document::margins() const { return d->margins; }
void Document::setMargins(QMarginsF margins) { d->margins = margins; }

Page& Document::addPage() {
    d->doc.CreatePage(PoDoFo::PdfRect(0, 0, d->pageSize.width(), d->pageSize.height()));
    return d->pages.emplace_back(*this, int(d->pages.size()), d->pageSize, d->margins);
}

int Document::pageCount() const { return int(d->pages.size()); }
Page& Document::page(int index) { return d->pages.at(std::size_t(index)); }

QByteArray Document::save() {
    try {
        PoDoFo::PdfRefCountedBuffer buffer;
        PoDoFo::PdfOutputDevice device(&buffer);
        d->doc.Write(&device);
        return QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
    } catch (const PoDoFo::PdfError& e) {
        throw std::runtime_error(std::string("PDF write failed: ") + PoDoFo::PdfError::ErrorName(e.GetError()));
    }
}

PoDoFo::PdfMemDocument& Document::podofo() { return d->doc; }

}  // namespace pdf
