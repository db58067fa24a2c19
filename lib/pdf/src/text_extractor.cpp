#include "pdf/text_extractor.h"

#include "pdf/document_check.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>

#include <stdexcept>
#include <utility>

namespace pdf {

struct TextExtractor::Data {
  QByteArray bytes;
  QString password;
  QStringList pageTexts;  // as the checker read them
  QBuffer buffer{&bytes};
  QPdfDocument document;
  bool loaded = false;

  QPdfDocument& open() {
    if (loaded) return document;
    loaded = true;
    buffer.open(QIODevice::ReadOnly);
    document.setPassword(password);
    document.load(&buffer);
    // The checker opened it with the same password a moment ago.
    if (document.status() != QPdfDocument::Status::Ready) throw std::runtime_error("Cannot read the PDF document");
    return document;
  }
};

TextExtractor::TextExtractor(const QByteArray& bytes, const QString& password) : d(std::make_unique<Data>()) {
  // A file that hangs or exhausts the reader does so in the checker's process, not here.
  DocumentCheck::Outcome outcome = DocumentCheck::checkBytes(bytes, DocumentCheck::Use::text, password);
  if (!outcome.passed) throw std::runtime_error(outcome.refusal.toStdString());
  if (outcome.pageTexts.size() != outcome.pageCount) throw std::runtime_error("Cannot read the PDF document");
  d->bytes = bytes;
  d->password = password;
  d->pageTexts = std::move(outcome.pageTexts);
}

TextExtractor::~TextExtractor() = default;

int TextExtractor::pageCount() const { return int(d->pageTexts.size()); }

PageText TextExtractor::page(int index) const {
  const QPdfSelection all = d->open().getAllText(index);
  return PageText{index, all.text(), all.bounds()};
}

QString TextExtractor::pageText(int index) const { return d->pageTexts.value(index); }

QString TextExtractor::text() const { return d->pageTexts.join('\n'); }

QList<QPolygonF> TextExtractor::runBounds(int page, int start, int length) const {
  return d->open().getSelectionAtIndex(page, start, length).bounds();
}

QPdfDocument& TextExtractor::document() const { return d->open(); }

}  // namespace pdf
