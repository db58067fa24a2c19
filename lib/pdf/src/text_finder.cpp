#include "pdf/text_finder.h"

#include "pdf/text_extractor.h"
#include "text_search.h"

namespace pdf {

TextFinder::TextFinder(const TextExtractor& extractor) : extractor_(extractor) {}

QList<TextMatch> TextFinder::find(const QString& text) const {
  QList<TextMatch> matches;
  const TextSearch search(text);
  // Only the pages whose text holds it are read again for the boxes.
  for (int page = 0; page < extractor_.pageCount() && !search.isEmpty(); ++page) {
    const QString pageText = extractor_.pageText(page);
    if (!search.occursIn(pageText)) continue;
    for (const QList<QRectF>& lines : search.matches(pageText, extractor_.characterBoxes(page)))
      matches.append(TextMatch{page, lines});
  }
  return matches;
}

}  // namespace pdf
