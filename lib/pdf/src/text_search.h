#pragma once

#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

namespace pdf {

// A text to find in pages' read text, ignoring case; white space in it matches any white space
// (a line end included) or none, since a drawn gap may or may not have been written as a space.
class TextSearch {
 public:
  explicit TextSearch(const QString& text);

  // Whether there is anything to find.
  bool isEmpty() const;
  // Whether the page's text holds it.
  bool occursIn(const QString& pageText) const;
  // Every match on a page whose text is `pageText` and whose characters were drawn in `boxes`
  // (one per UTF-16 unit, empty at line ends): the rectangles of each, one per line it spans.
  QList<QList<QRectF>> matches(const QString& pageText, const QList<QRectF>& boxes) const;

 private:
  QRegularExpression pattern_;
  bool empty_ = true;
};

}  // namespace pdf
