/*
 * Finds a phrase page by page, in page order: the spans matched in a page's text index that page's
 * character boxes, which become each match's rectangles.
 */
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
    const std::vector<std::pair<qsizetype, qsizetype>> spans = search.spans(pageText);
    if (spans.empty()) continue;
    // Empty when the page fails to read again: its matches are still reported, but with no glyphs
    // to outline.
    const QList<QRectF> boxes = extractor_.characterBoxes(page);
    for (const std::pair<qsizetype, qsizetype>& span : spans)
      matches.append(TextMatch{page, TextSearch::rectangles(pageText, boxes, span)});
  }
  return matches;
}

}  // namespace pdf
