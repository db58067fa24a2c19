#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>

namespace pdf {

// The text of one page with the outlines of its lines, in the page's top-left points.
struct PageText {
  int page = 0;
  QString text;
  QList<QPolygonF> bounds;
};

// Reads the text of an existing document (opened with its user password when it has one). The
// document is read first by the document checker, within its time and memory limits, so reading
// and finding here end in bounded time; the checker hands back every page's text, which is not
// read again here. Bounds are read from the document, a page when it is first asked for, by the
// reader the checker uses. Each line reads in logical order, right-to-left runs included.
class TextExtractor {
 public:
  // Throws std::runtime_error when the bytes are no PDF, the password does not open them or the
  // checker refuses them (the text says why).
  explicit TextExtractor(const QByteArray& bytes, const QString& password = {});
  ~TextExtractor();

  int pageCount() const;
  PageText page(int index) const;
  // The page's text alone, as the checker read it; empty for a page the document lacks.
  QString pageText(int index) const;
  // Every page's text in page order, one line break between pages.
  QString text() const;
  // Why the page was read in part (a form that would not decode, a limit reached); empty when it
  // was read whole.
  QString readInPart(int page) const;
  // The same for the user, over every page: DocumentCheck::readInPartNote.
  QString readInPartNote() const;
  // The outline of `length` characters from `start` on a page, one per line they span.
  QList<QPolygonF> runBounds(int page, int start, int length) const;
  // The box of each UTF-16 unit of pageText(page), in the page's top-left points; an empty one
  // where nothing was drawn (line ends).
  QList<QRectF> characterBoxes(int page) const;

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
