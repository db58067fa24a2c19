#pragma once

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <optional>
#include <vector>

class QPainter;
class QPointF;

namespace chart {

// Sizes and laid-out glyphs of one-line texts, which a view keeps between builds. A pan or a zoom
// builds the scene again at every step, and its axis labels are mostly the texts of the step
// before: measuring and shaping each anew costs more than drawing the data.
class TextCache {
 public:
  // The size of a text in a font, as draw::textSize gives it.
  QSizeF size(const QFont& font, const QString& text);
  // Draws a text of one line in the painter's font and pen, its baseline starting at `at`, as
  // QPainter::drawText(at, text) draws it.
  void drawLine(QPainter& p, const QPointF& at, const QString& text);

 private:
  struct Texts {
    QFont font;
    QHash<QString, QSizeF> sizes;
    QHash<QString, QStaticText> lines;
    std::optional<double> ascent;  // of the painter's font, where its texts are drawn
  };
  Texts& of(const QFont& font);

  std::vector<Texts> fonts_;
};

}  // namespace chart
