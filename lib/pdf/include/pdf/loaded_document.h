#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <memory>

class QPDF;

namespace pdf {

class Encryption;

// An existing PDF file opened for changes (annotations, flattening, form fields) and written
// again, plain or encrypted. Page coordinates of its users are top-left, in points.
class LoadedDocument {
 public:
  // Throws std::runtime_error when the bytes are no PDF or the password opens nothing.
  explicit LoadedDocument(const QByteArray& bytes, const QString& password = {});
  ~LoadedDocument();
  LoadedDocument(const LoadedDocument&) = delete;
  LoadedDocument& operator=(const LoadedDocument&) = delete;

  int pageCount() const;
  // The page as shown (its crop box): size and the top-left corner in PDF user space.
  QSizeF pageSize(int page) const;

  QByteArray save();
  QByteArray save(const Encryption& encryption);

  QPDF& qpdf();

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
