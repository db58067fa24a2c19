#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>

namespace PoDoFo {
class PdfPage;
}

namespace pdf {

class Document;
class Graphics;
class Section;

// One page of a Document; its client area is the page less margins and its section's templates.
class Page {
 public:
  Page(Document& document, Section& section, int index, QSizeF size, QMarginsF margins);
  ~Page();

  Document& document() const { return document_; }
  Section& section() const { return section_; }
  int index() const { return index_; }
  QSizeF size() const { return size_; }
  QMarginsF margins() const { return margins_; }
  QSizeF clientSize() const;
  // The client area's top-left corner in page coordinates (top-left origin).
  QPointF clientOrigin() const;
  // Client coordinates to the format's bottom-left page coordinates.
  QPointF toPdf(QPointF client) const;

  // Draws on the client area.
  Graphics& graphics();
  // A link over a client rectangle to a client point of another page; no border.
  void addDocumentLink(const QRectF& rect, Page& target, QPointF point);

  // Re-fetched on every call: the library may move pages while the tree grows.
  PoDoFo::PdfPage* podofo() const;

 private:
  Document& document_;
  Section& section_;
  int index_;
  QSizeF size_;
  QMarginsF margins_;
  std::unique_ptr<Graphics> graphics_;
};

}  // namespace pdf
