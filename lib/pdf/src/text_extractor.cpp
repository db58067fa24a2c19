#include "pdf/text_extractor.h"

#include "pdf/document_check.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>

#include <stdexcept>

namespace pdf {

struct TextExtractor::Data {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  QPdfDocument document;
};

TextExtractor::TextExtractor(const QByteArray& bytes, const QString& password) : d(std::make_unique<Data>()) {
  // A file that hangs or exhausts the reader does so in the checker's process, not here.
  if (const DocumentCheck::Outcome outcome = DocumentCheck::checkBytes(bytes, DocumentCheck::Use::text, password);
      !outcome.passed)
    throw std::runtime_error(outcome.refusal.toStdString());
  d->bytes = bytes;
  d->buffer.open(QIODevice::ReadOnly);
  d->document.setPassword(password);
  d->document.load(&d->buffer);
  if (d->document.status() != QPdfDocument::Status::Ready) {
    const bool locked = d->document.error() == QPdfDocument::Error::IncorrectPassword;
    throw std::runtime_error(locked ? "The password does not open the PDF document" : "Cannot read the PDF document");
  }
}

TextExtractor::~TextExtractor() = default;

int TextExtractor::pageCount() const { return d->document.pageCount(); }

PageText TextExtractor::page(int index) const {
  const QPdfSelection all = d->document.getAllText(index);
  return PageText{index, all.text(), all.bounds()};
}

QString TextExtractor::text() const {
  QStringList pages;
  for (int i = 0; i < pageCount(); ++i) pages << d->document.getAllText(i).text();
  return pages.join('\n');
}

QList<QPolygonF> TextExtractor::runBounds(int page, int start, int length) const {
  return d->document.getSelectionAtIndex(page, start, length).bounds();
}

QPdfDocument& TextExtractor::document() const { return d->document; }

}  // namespace pdf
