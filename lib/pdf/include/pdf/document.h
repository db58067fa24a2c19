#pragma once

#include "pdf/conformance.h"

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace PoDoFo {
class PdfExtGState;
class PdfFont;
class PdfImage;
class PdfMemDocument;
class PdfObject;
}  // namespace PoDoFo

namespace pdf {

class Bookmark;
class EmbeddedFont;
class Font;
class Page;
class Section;
struct ShapedRun;

// A PDF document built page by page in top-left client coordinates (points).
// New pages are A4 portrait with margins of 40 unless the settings change first.
// Errors (a font PDF/A forbids, bytes that are no image, a failed write) throw std::runtime_error.
class Document {
 public:
  explicit Document(Conformance conformance = Conformance::None);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Conformance conformance() const;
  QSizeF pageSize() const;
  void setPageSize(QSizeF size);
  QMarginsF margins() const;
  void setMargins(QMarginsF margins);

  // Pages go to the last section; the first section exists from the start.
  Page& addPage();
  Page& addPage(Section& section);
  Section& addSection();
  int pageCount() const;
  Page& page(int index);
  // Where flowing content continues: the next page, added to the same section when missing.
  Page& pageAfter(const Page& page);

  Bookmark addBookmark(const QString& title, Page& page, QPointF point, const QColor& color = Qt::black);
  // An embedded file; only PDF/A-3 of the PDF/A levels may carry one.
  void addAttachment(const QString& fileName, const QByteArray& data, const QString& description,
                     const QString& mimeType);

  // Widths measure a multi-line text as its widest line, as it is drawn: characters the font
  // lacks in a fallback face, right-to-left text shaped.
  double textWidth(const Font& font, const QString& text);
  // One line in visual order when it needs fallback faces or runs right to left; empty when the
  // font draws it as it stands. Widths in ems.
  std::vector<ShapedRun> shapeLine(const Font& font, QStringView line);
  // The characters drawn so far that no installed face has (each shows as the replacement
  // character and copies out as itself), each once in the order met; empty when all were drawn.
  QString undrawnCharacters() const;
  double lineHeight(const Font& font);
  double ascent(const Font& font);

  // Writes the whole file; the document takes no more drawing afterwards.
  QByteArray save();

  PoDoFo::PdfMemDocument& podofo();
  // The library's objects behind our values, made once per document.
  PoDoFo::PdfFont* fontObject(const Font& font);
  PoDoFo::PdfImage* imageObject(const QByteArray& encoded);
  // The Type0 font of a fallback face, written out with its subset on save.
  PoDoFo::PdfObject* embeddedFontObject(EmbeddedFont* font);
  // Null when both are opaque.
  PoDoFo::PdfExtGState* opacityState(double fill, double stroke);

 private:
  // The chosen font's own width of a text in ems, characters it lacks counting as it says.
  double primaryWidth(const Font& font, QStringView text);

  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
