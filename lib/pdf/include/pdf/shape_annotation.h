#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace pdf {

class LoadedDocument;
struct TextMatch;

// A drawn markup annotation with its appearance, in the page's top-left coordinates (points).
struct ShapeAnnotation {
  enum class Kind { line, ellipse, rectangle, polygon, highlight };
  Kind kind = Kind::rectangle;
  // line: start and end; polygon: the vertices as given (a closed path repeats the first).
  QList<QPointF> points;
  // ellipse and rectangle: the bounds; highlight: one area per marked run.
  QList<QRectF> areas;
  QColor color = Qt::black;
  qreal border = 1;
  QString author;
  QString text;
};

// Adds the annotations to the page in order. A line has no endings, its caption off and inline,
// and the intent of a dimension line. Throws std::out_of_range for a missing page.
void addShapeAnnotations(LoadedDocument& document, int page, const QList<ShapeAnnotation>& annotations);
// Marks every match (in page order) with a highlight of `color` noting `text`: one pass over the
// matches and each page looked up once, so a long document costs time in line with its matches.
void addHighlightAnnotations(LoadedDocument& document, const QList<TextMatch>& matches, const QColor& color,
                             const QString& text);

}  // namespace pdf
