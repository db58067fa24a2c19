#include "pdf/loaded_document.h"

#include "pdf/encryption.h"
#include "qpdf_page.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace pdf {

struct LoadedDocument::Data {
  QByteArray bytes;  // qpdf reads from this buffer for the document's whole life
  QPDF qpdf;
};

LoadedDocument::LoadedDocument(const QByteArray& bytes, const QString& password) : d(std::make_unique<Data>()) {
  d->bytes = bytes;
  d->qpdf.setSuppressWarnings(true);
  try {
    const QByteArray pass = password.toUtf8();
    d->qpdf.processMemoryFile("document", d->bytes.constData(), size_t(d->bytes.size()),
                              password.isEmpty() ? nullptr : pass.constData());
    if (d->qpdf.getAllPages().empty()) throw std::runtime_error("the document has no pages");
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Cannot open the PDF document: ") + e.what());
  }
}

LoadedDocument::~LoadedDocument() = default;

int LoadedDocument::pageCount() const { return int(d->qpdf.getAllPages().size()); }

QSizeF LoadedDocument::pageSize(int page) const { return qpdfPageBox(qpdfPage(d->qpdf, page)).size(); }

namespace {

QByteArray loadedDocumentWrite(QPDF& qpdf, const Encryption* encryption) {
  try {
    QPDFWriter writer(qpdf);
    writer.setOutputMemory();
    if (encryption) encryption->apply(writer);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Cannot write the PDF document: ") + e.what());
  }
}

}  // namespace

QByteArray LoadedDocument::save() { return loadedDocumentWrite(d->qpdf, nullptr); }
QByteArray LoadedDocument::save(const Encryption& encryption) { return loadedDocumentWrite(d->qpdf, &encryption); }

QPDF& LoadedDocument::qpdf() { return d->qpdf; }

}  // namespace pdf
