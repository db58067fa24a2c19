#pragma once

#include "pdf/font.h"
#include "pdf/layout_result.h"
#include "pdf/text_format.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace pdf {

class Document;
class Page;

// Text that wraps inside a width and flows onto following pages when it runs past the
// bottom of the client area (or of the given bounds, whichever comes first).
class TextElement {
 public:
  TextElement(QString text, Font font, QColor brush = Qt::black, TextFormat format = {});

  LayoutResult draw(Page& page, const QRectF& bounds) const;
  // The lines the text breaks into at this width; a paragraph's last line ends with "\n".
  QStringList lines(Document& document, double width) const;

 private:
  QString text_;
  Font font_;
  QColor brush_;
  TextFormat format_;
};

}  // namespace pdf
