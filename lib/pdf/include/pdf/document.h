#pragma once

#include "pdf/conformance.h"

#include <QByteArray>
#include <QSizeF>
#include <QMarginsF>

#include <memory>

namespace PoDoFo {
class PdfMemDocument;
}

namespace pdf {

class Page;

// A PDF document built page by page in top-left client coordinates (points).
// New pages are A4 portrait with margins of 40 unless the settings change first.
class Document {
public:
    explicit Document(Conformance conformance = Conformance::None);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Conformance conformance() const;
    QSizeF pageSize() const;
    void setPageSize(QSizeF size);
    QMarginsF margins() const;
    void setMargins(QMarginsF margins);

    Page& addPage();
    int pageCount() const;
    Page& page(int index);

    // Writes the whole file; throws std::runtime_error when the library fails.
    QByteArray save();

    PoDoFo::PdfMemDocument& podofo();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

}  // namespace pdf
