#pragma once

#include <QList>
#include <QRectF>

namespace pdf {

// A search gives one rectangle per glyph; a highlight wants one per line of the match. Shared by
// the library's finder and the checker program, which links only Qt PDF and qpdf.
inline QList<QRectF> matchLines(const QList<QRectF>& glyphs) {
  QList<QRectF> lines;
  for (const QRectF& g : glyphs) {
    if (!lines.isEmpty() && g.center().y() >= lines.last().top() && g.center().y() <= lines.last().bottom())
      lines.last() = lines.last().united(g);
    else lines << g;
  }
  return lines;
}

}  // namespace pdf
