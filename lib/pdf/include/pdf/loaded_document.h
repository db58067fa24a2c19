#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <memory>

#include "pdf/document_check.h"

class QPDF;

namespace pdf {

class Encryption;

// An existing PDF file opened for changes (annotations, flattening, form fields) and written
// again, plain or encrypted. Page coordinates of its users are top-left, in points. The file is
// first opened the same way by the document checker, within its time and memory limits, so that
// what its users do here ends in bounded time.
class LoadedDocument {
 public:
  // Throws std::runtime_error when the bytes are no PDF, the password opens nothing or the checker
  // refuses them (the text says why).
  explicit LoadedDocument(const QByteArray& bytes, const QString& password = {});
  // For bytes the checker has passed for editing already (DocumentCheck::Use::edit or find), in
  // `checked`; throws std::invalid_argument for any other outcome.
  LoadedDocument(const QByteArray& bytes, const QString& password, const DocumentCheck::Outcome& checked);
  ~LoadedDocument();
  LoadedDocument(const LoadedDocument&) = delete;
  // The checker's outcome for editing `bytes`, waited for on the calling thread, as the first
  // constructor takes it; throws std::runtime_error with the refusal when they do not pass.
  static DocumentCheck::Outcome checkedForEditing(const QByteArray& bytes, const QString& password = {});
  LoadedDocument& operator=(const LoadedDocument&) = delete;

  int pageCount() const;
  // The page as shown (its crop box): size and the top-left corner in PDF user space.
  QSizeF pageSize(int page) const;

  QByteArray save();
  QByteArray save(const Encryption& encryption);
  // The changes as an incremental update after the bytes it was opened from, which stay as they
  // are: signatures in them keep covering what they signed. Throws std::runtime_error for an
  // encrypted document.
  QByteArray saveIncremental();

  QPDF& qpdf();
  // The bytes the document was opened from, as they were.
  const QByteArray& openedBytes() const;

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
