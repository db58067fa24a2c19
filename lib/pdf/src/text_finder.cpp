#include "pdf/text_finder.h"

#include "match_lines.h"
#include "pdf/text_extractor.h"

#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>

namespace pdf {

namespace {

QString textFinderLetters(const QString& text) {
  QString letters;
  letters.reserve(text.size());
  for (const QChar c : text)
    if (!c.isSpace()) letters += c;
  return letters;
}

}  // namespace

TextFinder::TextFinder(const TextExtractor& extractor) : extractor_(extractor) {}

QList<TextMatch> TextFinder::find(const QString& text) const {
  QList<TextMatch> matches;
  if (text.isEmpty()) return matches;
  QPdfSearchModel model;
  model.setDocument(&extractor_.document());
  model.setSearchString(text);
  // Asking for a page's results searches that page now; the model's own pass runs later on
  // timers, page by page, and would need the event loop.
  // Only pages whose text holds the letters of the search are searched; the letters are compared
  // without white space, which the search may match across line ends.
  const QString letters = textFinderLetters(text);
  for (int page = 0; page < extractor_.pageCount(); ++page) {
    if (!textFinderLetters(extractor_.pageText(page)).contains(letters, Qt::CaseInsensitive)) continue;
    for (const QPdfLink& link : model.resultsOnPage(page))
      matches.append(TextMatch{page, matchLines(link.rectangles())});
  }
  return matches;
}

}  // namespace pdf
