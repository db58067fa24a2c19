/*
 * Draws lines, rectangles, text and images on one page through a PoDoFo painter. Callers give
 * points from a top-left origin with y downwards, and toPdf() turns them into PDF coordinates.
 * Each drawing method saves the graphics state, sets colour and opacity, draws and restores, so no
 * setting carries over to the next call. Text is shaped by the document first: what needs no
 * shaping goes through the painter, the rest is written run by run into the page's content.
 * Nothing may be drawn after finish(), which gives up the painter.
 */
#include "pdf/graphics.h"

#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/page.h"
#include "pdf/pen.h"
#include "pdf/text_element.h"
#include "embedded_font.h"
#include "text_shaper.h"

#include <podofo/podofo.h>

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace pdf {

// Document and page are kept by reference and must outlive this object.
Graphics::Graphics(Document& document, Page& page, QPointF origin)
    : document_(document), page_(page), origin_(origin), painter_(std::make_unique<PoDoFo::PdfPainter>()) {
  painter_->SetPage(page_.podofo());
}

Graphics::~Graphics() {
  // A document dropped without saving still closes its painters.
  try {
    // An exception that left a destructor would end the program, so it is swallowed here; call
    // finish() directly to see errors.
    finish();
  } catch (...) {
  }
}

void Graphics::finish() {
  // A second call finds no painter and does nothing, so the destructor may follow an explicit
  // finish().
  if (painter_) {
    painter_->FinishPage();
    painter_.reset();
  }
}

QPointF Graphics::toPdf(QPointF p) const {
  // With a page 842 high and the origin at (50, 40), the point (10, 20) becomes (60, 782).
  return {origin_.x() + p.x(), page_.size().height() - (origin_.y() + p.y())};
}

void Graphics::applyOpacity(double fill, double stroke) {
  // The object's transparency multiplies the colour's own alpha: 0.5 and 0.5 give 0.25. A null
  // state leaves the current one in force.
  if (auto* state = document_.opacityState(fill * transparency_, stroke * transparency_)) painter_->SetExtGState(state);
}

// False tells the caller to leave out the path. The width test is needed because PDF draws a line
// of width 0 as the thinnest the device can show.
bool Graphics::applyStroke(const Pen& pen) {
  if (pen.color.alpha() == 0 || pen.width <= 0) return false;
  painter_->SetStrokingColor(pen.color.redF(), pen.color.greenF(), pen.color.blueF());
  painter_->SetStrokeWidth(pen.width);
  if (pen.dashes.isEmpty()) {
    painter_->SetStrokeStyle(PoDoFo::ePdfStrokeStyle_Solid);
  } else {
    QStringList parts;
    for (double d : pen.dashes) parts << QString::number(d);
    // Dashes of 3 and 2 become "[3 2] 0", a pattern that starts at its beginning.
    const QByteArray custom = ("[" + parts.join(' ') + "] 0").toLatin1();
    painter_->SetStrokeStyle(PoDoFo::ePdfStrokeStyle_Custom, custom.constData());
  }
  applyOpacity(1, pen.color.alphaF());
  return true;
}

bool Graphics::applyFill(const QColor& brush) {
  if (brush.alpha() == 0) return false;
  painter_->SetColor(brush.redF(), brush.greenF(), brush.blueF());
  applyOpacity(brush.alphaF(), 1);
  return true;
}

void Graphics::drawRectangle(const QRectF& rect, const Pen& pen) {
  // Saved before the pen is tested, so that Restore() is matched even when nothing is drawn.
  painter_->Save();
  if (applyStroke(pen)) {
    // A PDF rectangle grows up and to the right from its lower left corner, so that corner is the
    // one converted.
    const QPointF bl = toPdf(rect.bottomLeft());
    painter_->Rectangle(bl.x(), bl.y(), rect.width(), rect.height());
    painter_->Stroke();
  }
  painter_->Restore();
}

void Graphics::fillRectangle(const QRectF& rect, const QColor& brush) {
  painter_->Save();
  if (applyFill(brush)) {
    const QPointF bl = toPdf(rect.bottomLeft());
    painter_->Rectangle(bl.x(), bl.y(), rect.width(), rect.height());
    painter_->Fill();
  }
  painter_->Restore();
}

void Graphics::drawLine(const Pen& pen, QPointF from, QPointF to) {
  painter_->Save();
  if (applyStroke(pen)) {
    const QPointF a = toPdf(from), b = toPdf(to);
    painter_->DrawLine(a.x(), a.y(), b.x(), b.y());
  }
  painter_->Restore();
}

void Graphics::drawTextLine(const QString& text, const Font& font, const QColor& brush, QPointF point) {
  if (text.isEmpty()) return;
  painter_->Save();
  if (applyFill(brush)) {
    // The point is the top left of the line, while PDF places text by its baseline, one ascent
    // further down.
    const QPointF base = toPdf(point + QPointF(0, document_.ascent(font)));
    drawRuns(text, font, base);
  }
  painter_->Restore();
}

// Draws from a baseline already in PDF coordinates; the caller must have set the fill and saved
// the state.
void Graphics::drawRuns(const QString& text, const Font& font, QPointF base) {
  const std::vector<ShapedRun> runs = document_.shapeLine(font, text);
  // No runs means the text needs no shaping and goes out whole in the regular font.
  if (runs.empty()) {
    painter_->SetFont(document_.fontObject(font));
    const QByteArray utf8 = text.toUtf8();
    painter_->DrawText(base.x(), base.y(),
                       PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData())));
    return;
  }
  double x = base.x();
  for (const ShapedRun& run : runs) {
    // The span tells readers which characters the glyphs stand for when text is copied or
    // searched. The EMC below closes it under the same condition, since marked content must be
    // balanced.
    if (!run.actualText.isEmpty()) {
      const QByteArray open = TextShaper::actualTextSpan(run.actualText);
      painter_->GetCanvas()->Append(open.constData(), size_t(open.size()));
    }
    if (!run.font) {
      painter_->SetFont(document_.fontObject(font));
      const QByteArray utf8 = run.text.toUtf8();
      painter_->DrawText(x, base.y(), PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData())));
    } else {
      drawGlyphs(run, font.size(), {x, base.y()});
    }
    if (!run.actualText.isEmpty()) painter_->GetCanvas()->Append("EMC\n");
    // Run widths are in units of the font size: 2.5 at size 12 moves the next run by 30.
    x += run.width * font.size();
  }
}

void Graphics::drawGlyphs(const ShapedRun& run, double size, QPointF origin) {
  PoDoFo::PdfObject* object = document_.embeddedFontObject(run.font);
  // The page names the font in its resources; the painter knows only its own fonts.
  PoDoFo::PdfObject* resources = page_.podofo()->GetResources();
  if (!resources->GetDictionary().HasKey("Font")) resources->GetDictionary().AddKey("Font", PoDoFo::PdfDictionary());
  PoDoFo::PdfObject* fonts = resources->GetIndirectKey("Font");
  // The object number makes the name the same on each call, so repeated use of a font on a page
  // sets one entry again instead of adding more.
  const QByteArray name = "VFB" + QByteArray::number(object->Reference().ObjectNumber());
  fonts->GetDictionary().AddKey(PoDoFo::PdfName(name.constData()), object->Reference());
  // Fixed notation, because PDF numbers have no exponent form.
  auto number = [](double v) { return QByteArray::number(v, 'f', 3); };
  QByteArray ops = "BT /" + name + ' ' + number(size) + " Tf\n";
  double x = 0, y = 0;
  for (const ShapedGlyph& g : run.glyphs) {
    const double gx = origin.x() + g.x * size, gy = origin.y() + g.y * size;
    const int code = run.font->use(g.glyph, g.text);
    // Td moves from the previous Td position, not from the end of the last glyph, so x and y
    // remember that position. Glyphs at 0 and 0.6 with size 10 and origin 100 move by 100, then by
    // 6. Codes take four hex digits: 26 is written as 001a.
    ops += number(gx - x) + ' ' + number(gy - y) + " Td <" + QByteArray::number(code, 16).rightJustified(4, '0') +
           "> Tj\n";
    x = gx;
    y = gy;
  }
  ops += "ET\n";
  painter_->GetCanvas()->Append(ops.constData(), size_t(ops.size()));
}

void Graphics::drawWords(const QStringList& words, const QList<double>& lefts, const Font& font, const QColor& brush,
                         double y) {
  painter_->Save();
  if (applyFill(brush)) {
    const double baseline = toPdf({0, y + document_.ascent(font)}).y();
    bool plain = true;
    // A single word that needs shaping sends the whole line through drawRuns(). If the two lists
    // differ in length, the surplus is ignored.
    for (const QString& word : words) plain = plain && document_.shapeLine(font, word).empty();
    if (plain) {
      // Justified body text: one font selection for the line's words.
      painter_->SetFont(document_.fontObject(font));
      for (int i = 0; i < words.size() && i < lefts.size(); ++i) {
        const QByteArray utf8 = words[i].toUtf8();
        painter_->DrawText(origin_.x() + lefts[i], baseline,
                           PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData())));
      }
    } else {
      for (int i = 0; i < words.size() && i < lefts.size(); ++i)
        drawRuns(words[i], font, {origin_.x() + lefts[i], baseline});
    }
  }
  painter_->Restore();
}

// Breaks at line feeds only, with no wrapping or clipping. In a rectangle 100 high, two lines of
// 15 start 35 down when centred; text taller than the rectangle starts above it unless aligned to
// the top.
void Graphics::drawString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                          TextFormat format) {
  const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
  const double lineHeight = document_.lineHeight(font);
  const double height = lineHeight * lines.size();
  double y = rect.top();
  if (format.lineAlignment == VerticalAlignment::Middle) y += (rect.height() - height) / 2;
  else if (format.lineAlignment == VerticalAlignment::Bottom) y += rect.height() - height;
  for (const QString& line : lines) {
    const double w = document_.textWidth(font, line);
    double x = rect.left();
    if (format.alignment == TextAlignment::Center) x += (rect.width() - w) / 2;
    else if (format.alignment == TextAlignment::Right) x += rect.width() - w;
    drawTextLine(line, font, brush, {x, y});
    y += lineHeight;
  }
}

QRectF Graphics::drawFittedString(const QString& text, const Font& font, const QColor& brush, const QRectF& rect,
                                  TextFormat format, double minimumSize) {
  Font used = font;
  // One line: a pasted line break is a space here.
  const QString line =
      QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
  QStringList lines{line};
  // Widths grow in proportion to the size.
  const double width = document_.textWidth(font, line);
  // Text 200 wide at size 12 shrinks to 9 for a width of 150. If the minimum is 10, it is wrapped
  // at size 10 instead. An empty rectangle skips both.
  if (width > rect.width() && rect.width() > 0) {
    const double fitted = font.size() * rect.width() / width;
    if (fitted >= minimumSize) {
      used = font.withSize(fitted);
    } else {
      // A font already below the minimum keeps its size rather than growing.
      used = font.withSize(std::min(minimumSize, font.size()));
      lines = TextElement(line, used).lines(document_, rect.width());
      // The trailing line break is removed so that it is neither measured nor drawn.
      for (QString& l : lines)
        if (l.endsWith('\n')) l.chop(1);
    }
  }
  const double lineHeight = document_.lineHeight(used);
  const double height = lineHeight * lines.size();
  double y = rect.top();
  if (format.lineAlignment == VerticalAlignment::Middle) y += (rect.height() - height) / 2;
  else if (format.lineAlignment == VerticalAlignment::Bottom) y += rect.height() - height;
  // The area reports the height really used, which can exceed the rectangle after wrapping.
  const QRectF taken(rect.left(), y, rect.width(), height);
  for (const QString& l : std::as_const(lines)) {
    // A fitted line may measure a hair over the width: it stays at the left edge.
    const double w = std::min(document_.textWidth(used, l), rect.width());
    double x = rect.left();
    if (format.alignment == TextAlignment::Center) x += (rect.width() - w) / 2;
    else if (format.alignment == TextAlignment::Right) x += rect.width() - w;
    drawTextLine(l, used, brush, {x, y});
    y += lineHeight;
  }
  return taken;
}

void Graphics::drawString(const QString& text, const Font& font, const QColor& brush, QPointF point,
                          TextFormat format) {
  const double w = document_.textWidth(font, text);
  double x = point.x();
  if (format.alignment == TextAlignment::Right) x -= w;
  else if (format.alignment == TextAlignment::Center) x -= w / 2;
  // The rectangle passed on has no height, so middle or bottom alignment would lift the text above
  // the point.
  format.lineAlignment = VerticalAlignment::Top;
  drawString(text, font, brush, QRectF(x, point.y(), w, 0), format);
}

void Graphics::drawImage(const QByteArray& encoded, const QRectF& rect) {
  PoDoFo::PdfImage* image = document_.imageObject(encoded);
  const QPointF bl = toPdf(rect.bottomLeft());
  painter_->Save();
  applyOpacity(1, 1);
  // PoDoFo draws one pixel per point at scale 1, so an image 600 pixels wide gets the factor 0.25
  // for a width of 150.
  painter_->DrawImage(bl.x(), bl.y(), image, rect.width() / image->GetWidth(), rect.height() / image->GetHeight());
  painter_->Restore();
}

}  // namespace pdf
