#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

namespace PoDoFo {
class PdfOutlineItem;
}

namespace pdf {

class Document;
class Page;

// An entry of the document's outline that leads to a point of a page.
class Bookmark {
 public:
  Bookmark(Document& document, PoDoFo::PdfOutlineItem* item) : document_(document), item_(item) {}

  // Appends a child after the existing ones.
  Bookmark addChild(const QString& title, Page& page, QPointF point, const QColor& color = Qt::black);
  PoDoFo::PdfOutlineItem* podofo() const { return item_; }

 private:
  Document& document_;
  PoDoFo::PdfOutlineItem* item_;
};

}  // namespace pdf
