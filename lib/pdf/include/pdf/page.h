#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

namespace PoDoFo {
class PdfPage;
}

namespace pdf {

class Document;

// One page of a Document; its client area is the page less margins and templates.
class Page {
public:
    Page(Document& document, int index, QSizeF size, QMarginsF margins);

    Document& document() const { return document_; }
    int index() const { return index_; }
    QSizeF size() const { return size_; }
    QSizeF clientSize() const;
    // The client area's top-left corner in page coordinates (top-left origin).
    QPointF clientOrigin() const;
    // Re-fetched on every call: the library may move pages while the tree grows.
    PoDoFo::PdfPage* podofo() const;

private:
    Document& document_;
    int index_;
    QSizeF size_;
    QMarginsF margins_;
};

}  // namespace pdf
