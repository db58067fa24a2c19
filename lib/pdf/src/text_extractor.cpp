#include "pdf/text_extractor.h"

#include "match_lines.h"
#include "page_text_reader.h"
#include "pdf/document_check.h"
#include "qpdf_page.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace pdf {

struct TextExtractor::Data {
  QByteArray bytes;
  QString password;
  QStringList pageTexts;  // as the checker read them
  QMap<int, QString> readInPart;
  // The boxes of pages read here, with the reader the checker uses, so that they fall on the
  // same characters.
  std::unique_ptr<QPDF> qpdf;
  PageTextReader reader;
  std::map<int, QList<QRectF>> boxes;

  const QList<QRectF>& boxesOf(int page) {
    if (auto found = boxes.find(page); found != boxes.end()) return found->second;
    QList<QRectF> read;
    if (page >= 0 && page < pageTexts.size()) {
      try {
        if (!qpdf) {
          qpdf = std::make_unique<QPDF>();
          qpdf->setSuppressWarnings(true);
          const QByteArray key = password.toUtf8();
          qpdf->processMemoryFile("document", bytes.constData(), size_t(bytes.size()),
                                  key.isEmpty() ? nullptr : key.constData());
        }
        read = reader.read(qpdfPage(*qpdf, page)).boxes;
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception&) {
        // The checker read it a moment ago; a page that will not read again has no boxes.
        qpdf.reset();
      }
    }
    return boxes.emplace(page, std::move(read)).first->second;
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
  d->readInPart = std::move(outcome.readInPart);
}

TextExtractor::~TextExtractor() = default;

int TextExtractor::pageCount() const { return int(d->pageTexts.size()); }

PageText TextExtractor::page(int index) const {
  const QString text = pageText(index);
  return PageText{index, text, runBounds(index, 0, int(text.size()))};
}

QString TextExtractor::pageText(int index) const { return d->pageTexts.value(index); }

QString TextExtractor::text() const { return d->pageTexts.join('\n'); }

QString TextExtractor::readInPart(int page) const { return d->readInPart.value(page); }

QString TextExtractor::readInPartNote() const { return DocumentCheck::readInPartNote(d->readInPart); }

QList<QRectF> TextExtractor::characterBoxes(int page) const { return d->boxesOf(page); }

QList<QPolygonF> TextExtractor::runBounds(int page, int start, int length) const {
  const QList<QRectF>& boxes = d->boxesOf(page);
  QList<QRectF> glyphs;
  for (qsizetype i = std::max(start, 0); i < qsizetype(start) + length && i < boxes.size(); ++i) glyphs << boxes[i];
  QList<QPolygonF> bounds;
  for (const QRectF& line : matchLines(glyphs)) bounds << QPolygonF(line);
  return bounds;
}

}  // namespace pdf
