#pragma once

#include <QList>
#include <QRectF>

namespace pdf {

// A search gives one rectangle per character; a highlight wants one per line of the match. A null
// rectangle is a line end: lines are told apart by those, not by where the glyphs stand, since a
// line may run down or up the page. Shared by the text search (in the library and in the checker
// program) and the extractor's bounds.
inline QList<QRectF> matchLines(const QList<QRectF>& glyphs) {
  QList<QRectF> lines;
  bool open = false;
  for (const QRectF& g : glyphs) {
    if (g.isNull()) open = false;
    else if (open) lines.last() = lines.last().united(g);
    else {
      lines << g;
      open = true;
    }
  }
  return lines;
}

}  // namespace pdf
