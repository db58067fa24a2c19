#pragma once

#include "pdf/text_format.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace pdf {

class Font;
class Graphics;
struct Pen;

// Content repeated on every page of a section, above or below its client area.
// Drawn when the document is saved, so its fields know the page's number and the count.
class PageTemplate {
 public:
  explicit PageTemplate(QSizeF size) : size_(size) {}

  QSizeF size() const { return size_; }
  void setTransparency(double alpha) { transparency_ = alpha; }

  void drawString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                  TextFormat format = {});
  void drawLine(const Pen& pen, QPointF from, QPointF to);
  // "{0}" becomes the page's number in the document, "{1}" the document's page count.
  void drawCompositeField(const QString& format, const Font& font, const QColor& brush, QPointF point);

  void render(Graphics& graphics, int pageNumber, int pageCount) const;

 private:
  using Step = std::function<void(Graphics&, int pageNumber, int pageCount)>;
  QSizeF size_;
  double transparency_ = 1;
  std::vector<Step> steps_;
};

}  // namespace pdf
