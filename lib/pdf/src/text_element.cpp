/*
 * Breaks text into lines that fit a width and draws them down a page and on over the pages after
 * it. A trailing newline on a line marks the end of its paragraph; draw() strips it and leaves
 * that line unjustified. The result names the last page and the area filled there.
 */
#include "pdf/text_element.h"

#include "pdf/document.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "text_shaper.h"

namespace pdf {

TextElement::TextElement(QString text, Font font, QColor brush, TextFormat format)
    : text_(std::move(text)), font_(std::move(font)), brush_(brush), format_(format) {}

// Fills each line greedily. Runs of spaces collapse to one, and an empty paragraph still gives a
// line holding just the newline, so blank lines keep their height.
QStringList TextElement::lines(Document& document, double width) const {
  QStringList out;
  const double space = document.textWidth(font_, QStringLiteral(" "));
  const QStringList paragraphs = QString(text_).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
  for (const QString& paragraph : paragraphs) {
    QString line;
    double lineWidth = 0;
    // A line with shaped words is measured whole, as it is drawn: the spaces between them come
    // from the face that draws them, which may be wider than the chosen font's.
    bool shaped = false;
    for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
      QString rest = word;
      double w = document.textWidth(font_, rest);
      const bool wordShaped = !document.shapeLine(font_, rest).empty();
      if (!line.isEmpty()) {
        double joined = lineWidth + space + w;
        // The summed widths are tried first; only a sum that fits is measured again as a whole
        // line.
        if (joined <= width && (shaped || wordShaped)) joined = document.textWidth(font_, line + ' ' + rest);
        if (joined <= width) {
          line += ' ' + rest;
          lineWidth = joined;
          shaped = shaped || wordShaped;
          continue;
        }
      }
      shaped = wordShaped;
      if (!line.isEmpty()) out << line;
      line.clear();
      lineWidth = 0;
      // A word wider than the line breaks between characters.
      while (w > width && rest.size() > 1) {
        // Looks for the longest prefix that fits but takes at least one character, so the loop
        // ends even where the width is less than a character.
        int n = rest.size() - 1;
        while (n > 1 && document.textWidth(font_, rest.left(n)) > width) --n;
        // Never between the halves of a character outside the basic plane.
        if (rest[n].isLowSurrogate()) n += n > 1 ? -1 : 1;
        out << rest.left(n);
        rest = rest.mid(n);
        w = document.textWidth(font_, rest);
      }
      // What is left of a broken word opens the next line, and later words may still join it.
      line = rest;
      lineWidth = w;
    }
    out << line + '\n';
  }
  return out;
}

LayoutResult TextElement::draw(Page& startPage, const QRectF& bounds) const {
  Document& document = startPage.document();
  const QStringList all = lines(document, bounds.width());
  const double lineHeight = document.lineHeight(font_);
  Page* page = &startPage;
  double top = bounds.top();
  double y = top;
  // The height of the bounds limits the start page only, and zero means down to the page's client
  // bottom; later pages are used in full.
  auto bottomOf = [&](const Page& p) {
    const double clientBottom = p.clientSize().height();
    return &p == &startPage && bounds.height() > 0 ? std::min(bounds.bottom(), clientBottom) : clientBottom;
  };
  for (const QString& raw : all) {
    // At least one line per page, so a bounds lower than a line still moves on.
    if (y + lineHeight > bottomOf(*page) + 0.001 && y > top) {
      page = &document.pageAfter(*page);
      top = y = 0;
    }
    const bool lastOfParagraph = raw.endsWith('\n');
    const QString line = lastOfParagraph ? raw.chopped(1) : raw;
    Graphics& g = page->graphics();
    if (format_.alignment == TextAlignment::Justify && !lastOfParagraph && line.contains(' ')) {
      const QStringList words = line.split(' ');
      QList<double> xs;
      double used = 0;
      for (const QString& w : words) {
        xs << used;
        used += document.textWidth(font_, w);
      }
      // Shares the spare width among the gaps; the space found above ensures at least two words,
      // so the divisor is not zero. Words 30, 20 and 20 wide in 100 leave gaps of 15 and start at
      // 0, 45 and 80.
      const double gap = (bounds.width() - used) / (words.size() - 1);
      for (int i = 0; i < xs.size(); ++i) xs[i] += bounds.left() + i * gap;
      g.drawWords(words, xs, font_, brush_, y);
    } else {
      const double w = document.textWidth(font_, line);
      double x = bounds.left();
      if (format_.alignment == TextAlignment::Center) x += (bounds.width() - w) / 2;
      else if (format_.alignment == TextAlignment::Right) x += bounds.width() - w;
      g.drawTextLine(line, font_, brush_, {x, y});
    }
    y += lineHeight;
  }
  return {page, QRectF(bounds.left(), top, bounds.width(), y - top)};
}

}  // namespace pdf
