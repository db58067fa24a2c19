#pragma once

#include <QByteArray>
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
// and the intent of a dimension line. Throws std::out_of_range for a missing page, and
// std::runtime_error saying why for an encrypted document whose permissions forbid changing
// annotations (unless opened with its owner password); so does savedWithHighlights.
void addShapeAnnotations(LoadedDocument& document, int page, const QList<ShapeAnnotation>& annotations);
// The document with every match marked by a highlight of `color` noting `text`.
// The highlights follow the bytes it was opened from as an update, each written out as it is
// made and the pages read a stretch at a time, so that memory stays in line with the file however
// many matches and pages there are; an encrypted or repaired document is written whole.
QByteArray savedWithHighlights(LoadedDocument& document, QList<TextMatch> matches, const QColor& color,
                               const QString& text);

}  // namespace pdf
