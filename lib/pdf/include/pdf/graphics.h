#pragma once

#include "pdf/text_format.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QString>

#include <memory>

class QColor;
class QByteArray;

namespace PoDoFo {
class PdfPainter;
}

namespace pdf {

class Document;
class Font;
class Page;
struct Pen;
struct ShapedRun;

// Draws on one page in top-left coordinates relative to an origin (the client area's
// corner for page content). Colours with alpha below 255 draw translucent.
class Graphics {
 public:
  Graphics(Document& document, Page& page, QPointF origin);
  ~Graphics();

  QPointF origin() const { return origin_; }
  void setOrigin(QPointF origin) { origin_ = origin; }
  // Multiplies every later drawing's opacity; 1 is opaque.
  void setTransparency(double alpha) { transparency_ = alpha; }

  void drawRectangle(const QRectF& rect, const Pen& pen);
  void fillRectangle(const QRectF& rect, const QColor& brush);
  void drawLine(const Pen& pen, QPointF from, QPointF to);
  // Each line (CR LF or LF) is placed in the rectangle as the format says; nothing wraps.
  void drawString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                  TextFormat format = {});
  // One line of text placed in the rectangle as the format says; a line wider than the rectangle
  // shrinks to fit, down to `minimumSize`, and below that wraps at that size (between words, a
  // word wider than the rectangle between characters). Returns the area the lines take, which
  // is taller than `rect` when they do not fit in its height.
  QRectF drawFittedString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                          TextFormat format = {}, double minimumSize = 10);
  // Right or centre alignment is about the point; the point is the text's top.
  void drawString(const QString& text, const Font& font, const QColor& brush, QPointF point, TextFormat format = {});
  // One line whose top-left corner is at the point.
  void drawTextLine(const QString& text, const Font& font, const QColor& brush, QPointF point);
  // Words of one line, each at its own left edge, the line's top at y.
  void drawWords(const QStringList& words, const QList<double>& lefts, const Font& font, const QColor& brush, double y);
  // A JPEG or PNG scaled into the rectangle; throws std::runtime_error on bytes it cannot read.
  void drawImage(const QByteArray& encoded, const QRectF& rect);

  // Ends the page's content; the document calls it on save.
  void finish();

 private:
  QPointF toPdf(QPointF p) const;
  // One line from its baseline's left end (PDF coordinates), through fallback faces as needed.
  void drawRuns(const QString& text, const Font& font, QPointF base);
  void drawGlyphs(const ShapedRun& run, double size, QPointF origin);
  bool applyStroke(const Pen& pen);
  bool applyFill(const QColor& brush);
  void applyOpacity(double fill, double stroke);

  Document& document_;
  Page& page_;
  QPointF origin_;
  double transparency_ = 1;
  std::unique_ptr<PoDoFo::PdfPainter> painter_;
};

}  // namespace pdf
