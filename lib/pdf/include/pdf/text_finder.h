#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace pdf {

class TextExtractor;

// One occurrence of a searched text: its page and the rectangles it covers there, in the page's
// top-left points (one per line it spans).
struct TextMatch {
  int page = 0;
  QList<QRectF> rectangles;
};

// Finds every occurrence of a text, ignoring case, in the extractor's document.
class TextFinder {
 public:
  explicit TextFinder(const TextExtractor& extractor);

  // All matches in page order; none for an empty text.
  QList<TextMatch> find(const QString& text) const;

 private:
  const TextExtractor& extractor_;
};

}  // namespace pdf
