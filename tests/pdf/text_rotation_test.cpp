#include "pdf/document_check.h"
#include "pdf/loaded_document.h"
#include "pdf/shape_annotation.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"

#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 300 x 400 page whose content draws `text` with Helvetica 12, after `matrix` (a cm) when given.
QByteArray rotationPage(const QByteArray& pageEntries, const QByteArray& matrix, const QByteArray& text) {
  return pdffix::rawPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] " + pageEntries +
          " /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      pdffix::rawStream("", (matrix.isEmpty() ? QByteArray() : matrix + " cm\n") + text),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  });
}

// Two lines from the top left of what the page shows, 16 points apart.
const QByteArray rotationLines =
    "BT /F1 12 Tf 40 250 Td (Quarterly power report) Tj 0 -16 Td "
    "(Building seven east wing) Tj ET";

QStringList rotationWords(const QString& text) {
  QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  words.sort();
  return words;
}

struct RotationCase {
  const char* what;
  QByteArray bytes;
  QStringList lines;
};

// Pages whose lines run up, down or right to left on the stored page, and one turned whose lines
// run as usual there; each must read line by line.
const RotationCase rotationCases[] = {
    // The landscape page stored upright: what it shows runs up the stored page.
    {"turned 90 with content that shows upright",
     rotationPage("/Rotate 90", "0 1 -1 0 300 0", rotationLines),
     {"Quarterly power report", "Building seven east wing"}},
    {"turned 270 with content that shows upright",
     rotationPage("/Rotate 270", "0 -1 1 0 0 400", rotationLines),
     {"Quarterly power report", "Building seven east wing"}},
    {"content drawn upside down",
     rotationPage("", "-1 0 0 -1 300 400", rotationLines),
     {"Quarterly power report", "Building seven east wing"}},
    // A negative size draws each glyph turned half round, and the advance runs back with it.
    {"drawn with a negative size",
     rotationPage("", "",
                  "BT /F1 -12 Tf 260 150 Td (Quarterly power report) Tj 0 16 Td (Building seven east wing) Tj ET"),
     {"Quarterly power report", "Building seven east wing"}},
    {"a paragraph with a caption up its side",
     rotationPage("", "",
                  "BT /F1 12 Tf 40 350 Td (Meters read in the plant room) Tj 0 -16 Td "
                  "(every Monday before nine) Tj ET BT /F1 9 Tf 0 1 -1 0 20 60 Tm (Side caption) Tj ET"),
     {"Meters read in the plant room", "every Monday before nine", "Side caption"}},
    // Shows sideways, as it was drawn: read as drawn.
    {"turned 90 with plain content",
     rotationPage("/Rotate 90", "", rotationLines),
     {"Quarterly power report", "Building seven east wing"}},
};

TEST(PdfRotatedText, EachLineReadsWholeAndIsFoundOnceWhicheverWayItRuns) {
  for (const RotationCase& c : rotationCases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.bytes);
    EXPECT_EQ(extractor.text().toStdString(), c.lines.join('\n').toStdString());
    EXPECT_EQ(rotationWords(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, c.bytes)),
              rotationWords(c.lines.join(' ')));
    const pdf::TextFinder finder(extractor);
    for (const QString& line : c.lines) {
      // The line and its last two words, which the line's first letter does not stand in.
      for (const QString& phrase : {line, line.section(' ', -2)}) {
        const QList<pdf::TextMatch> found = finder.find(phrase);
        EXPECT_EQ(found.size(), 1) << phrase.toStdString();
        if (found.size() != 1) continue;
        EXPECT_EQ(found.first().rectangles.size(), 1) << phrase.toStdString();
        // On the stored page, in its top-left points, as highlights want it.
        const QRectF area = found.first().rectangles.first();
        EXPECT_TRUE(QRectF(0, 0, 300, 400).contains(area)) << phrase.toStdString();
        EXPECT_GT(std::max(area.width(), area.height()), 4 * std::min(area.width(), area.height()));
      }
    }
  }
}

// The checker's find on a page turned 90 finds the phrase once, and its highlight, written in the
// stored page's space, shows over the phrase as the page is shown (poppler's words place it).
TEST(PdfRotatedText, AHighlightOnATurnedPageCoversThePhraseAsShown) {
  const QByteArray bytes = rotationCases[0].bytes;
  const pdf::DocumentCheck::Outcome checked =
      pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::find, {}, "power report");
  ASSERT_TRUE(checked.passed) << checked.refusal.toStdString();
  ASSERT_EQ(checked.matches.size(), 1);
  pdf::LoadedDocument doc(bytes, {}, checked);
  const QByteArray marked = pdf::savedWithHighlights(doc, checked.matches, QColor(255, 235, 59), "power report");
  QRectF phrase;
  for (const PdfWord& w : pdfWords(bytes))
    if (w.text == "power" || w.text == "report") phrase |= QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
  ASSERT_FALSE(phrase.isEmpty());
  const QImage shown = pdffix::render(marked);
  ASSERT_EQ(shown.size(), QSize(400, 300));
  const QRect inside = phrase.toAlignedRect().adjusted(1, 1, -1, -1);
  // Most of the phrase's area is highlight colour (the rest is its letters), and little outside it.
  EXPECT_GT(pdffix::highlightPixels(shown, inside), inside.width() * inside.height() / 2);
  EXPECT_LT(pdffix::highlightPixels(shown) - pdffix::highlightPixels(shown, inside),
            inside.width() * inside.height() / 4);
}

}  // namespace
