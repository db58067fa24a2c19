#pragma once

#include <QList>
#include <QRectF>

namespace pdf {

// A search gives one rectangle per character; a highlight wants one per line of the match. Shared
// by the text search (in the library and in the checker program) and the extractor's bounds.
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
