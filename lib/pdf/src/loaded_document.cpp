/*
 * Opens a PDF held in memory with qpdf and gives it back either rewritten whole or as the opened
 * bytes with an update appended. The two-argument constructor has the bytes checked first and
 * hands the outcome to the three-argument one, which parses them. Edits made through qpdf() stay
 * in that one QPDF object, and both kinds of save read them from there. The opened bytes are kept
 * as they came, since saveIncremental() parses them again to find what changed.
 */
#include "pdf/loaded_document.h"

#include "pdf/encryption.h"
#include "incremental_update.h"
#include "qpdf_page.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <stdexcept>

namespace pdf {

// Members are destroyed in reverse order, so qpdf goes before the buffer it reads from; keep
// `bytes` first.
struct LoadedDocument::Data {
  QByteArray bytes;  // qpdf reads from this buffer for the document's whole life
  QPDF qpdf;
};

DocumentCheck::Outcome LoadedDocument::checkedForEditing(const QByteArray& bytes, const QString& password) {
  // A file that hangs or exhausts qpdf does so in the checker's process, not here.
  DocumentCheck::Outcome outcome = DocumentCheck::checkBytes(bytes, DocumentCheck::Use::edit, password);
  if (!outcome.passed) throw std::runtime_error(outcome.refusal.toStdString());
  return outcome;
}

LoadedDocument::LoadedDocument(const QByteArray& bytes, const QString& password)
    : LoadedDocument(bytes, password, checkedForEditing(bytes, password)) {}

// An outcome for some other use, or one that did not pass, is a caller's mistake and throws
// invalid_argument, unlike a file that cannot be opened.
LoadedDocument::LoadedDocument(const QByteArray& bytes, const QString& password, const DocumentCheck::Outcome& checked)
    : d(std::make_unique<Data>()) {
  if (!checked.passed || (checked.use != DocumentCheck::Use::edit && checked.use != DocumentCheck::Use::find))
    throw std::invalid_argument("The PDF document has not been checked for editing");
  d->bytes = bytes;
  d->qpdf.setSuppressWarnings(true);
  try {
    const QByteArray pass = password.toUtf8();
    d->qpdf.processMemoryFile("document", d->bytes.constData(), size_t(d->bytes.size()),
                              password.isEmpty() ? nullptr : pass.constData());
    // A find's check has read every page, and says how many there are. Listing them here would
    // keep every page of a long document resolved for the document's whole life.
    const bool pagesRead = checked.use == DocumentCheck::Use::find && checked.pageCount > 0;
    // With a find's count of 5 the page list is never asked for; with a count of 0, or after an
    // edit's check, it is listed here and an empty one refused.
    if (!pagesRead && d->qpdf.getAllPages().empty()) throw std::runtime_error("the document has no pages");
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Cannot open the PDF document: ") + e.what());
  }
}

LoadedDocument::~LoadedDocument() = default;

int LoadedDocument::pageCount() const { return int(d->qpdf.getAllPages().size()); }

QSizeF LoadedDocument::pageSize(int page) const { return qpdfPageBox(qpdfPage(d->qpdf, page)).size(); }

namespace {

// A null `encryption` leaves the writer's own settings alone. Settings have to be made before
// write(), which produces the whole file.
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

// An object missing from the original reads as null there, so a new one counts as changed unless
// it is null now too.
bool loadedDocumentSame(QPDFObjectHandle now, QPDFObjectHandle before) {
  if (before.isNull() || now.isStream() != before.isStream()) return now.isNull();
  // References inside the object are compared as references, so a change in an object it points to
  // does not mark this one.
  if (!now.isStream()) return now.unparseResolved() == before.unparseResolved();
  if (now.getDict().unparse() != before.getDict().unparse()) return false;
  // Raw data is compared without decoding, sizes first so that std::equal cannot run past the
  // shorter buffer.
  const std::shared_ptr<Buffer> a = now.getRawStreamData(), b = before.getRawStreamData();
  return a->getSize() == b->getSize() && std::equal(a->getBuffer(), a->getBuffer() + a->getSize(), b->getBuffer());
}

}  // namespace

QByteArray LoadedDocument::save() { return loadedDocumentWrite(d->qpdf, nullptr); }
QByteArray LoadedDocument::save(const Encryption& encryption) { return loadedDocumentWrite(d->qpdf, &encryption); }

QByteArray LoadedDocument::saveIncremental() {
  if (d->qpdf.isEncrypted()) throw std::runtime_error("Cannot add to an encrypted PDF document");
  try {
    // Each object as it stands against the same object as read: what differs, or is new, goes
    // into the update.
    QPDF original;
    original.setSuppressWarnings(true);
    // Parsed without a password, which the refusal of encrypted documents above allows.
    original.processMemoryFile("original", d->bytes.constData(), size_t(d->bytes.size()));
    IncrementalUpdate update(d->bytes, d->qpdf);
    for (QPDFObjectHandle object : d->qpdf.getAllObjects()) {
      QPDFObjectHandle before = original.getObjectByID(object.getObjectID(), object.getGeneration());
      if (loadedDocumentSame(object, before)) continue;
      update.write(object);
    }
    update.finish();
    return update.bytes();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Cannot write the PDF document: ") + e.what());
  }
}

QPDF& LoadedDocument::qpdf() { return d->qpdf; }

// Edits do not show here: these are the bytes as passed to the constructor.
const QByteArray& LoadedDocument::openedBytes() const { return d->bytes; }

}  // namespace pdf
