#include "text_search.h"

#include "match_lines.h"
#include "text_line_order.h"

namespace pdf {

TextSearch::TextSearch(const QString& text) {
  QString ordered = text;
  orderCombiningMarks(ordered);
  QStringList words;
  for (const QString& word : ordered.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    words << QRegularExpression::escape(word);
  empty_ = words.isEmpty();
  pattern_ = QRegularExpression(words.join(QStringLiteral("\\s*")), QRegularExpression::CaseInsensitiveOption);
}

bool TextSearch::isEmpty() const { return empty_; }

bool TextSearch::occursIn(const QString& pageText) const { return !empty_ && pattern_.match(pageText).hasMatch(); }

QList<QList<QRectF>> TextSearch::matches(const QString& pageText, const QList<QRectF>& boxes) const {
  QList<QList<QRectF>> found;
  if (empty_) return found;
  for (QRegularExpressionMatchIterator it = pattern_.globalMatch(pageText); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    QList<QRectF> glyphs;
    for (qsizetype i = match.capturedStart(); i < match.capturedEnd() && i < boxes.size(); ++i)
      if (boxes[i].isNull()) glyphs << QRectF();
      else if (!pageText[i].isSpace()) glyphs << boxes[i];
    found << matchLines(glyphs);
  }
  return found;
}

}  // namespace pdf
