/*
 * Runs PDFs built in memory through the text extractor and the phrase finder, and checks the text
 * and the places they report. Ordinary pages are also compared with the output of pdftotext, so
 * the expected words do not rest on this code alone. Hand-written PDFs cover nested forms, string
 * escapes, kerning and replacement text, where the exact lines are compared. A finder is built
 * from an extractor and searches what it read, so each search test extracts first. Positions are
 * in points from the top left of the page, with y growing downwards.
 */
#include "pdf/encryption.h"
#include "pdf/loaded_document.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The finder test counts on this text: "pdf" in any case stands three times on the first page, not
// at all on the second and three times on the third. Changing the wording changes that total of 6.
const QStringList textPages{
    "Creating PDF documents\nA PDF file keeps its layout. pdf readers\nshow it the same everywhere.",
    "Second page without the word.", "Forms in PDF\nSigned PDF files and a PDF/A archive"};

// Compatibility form: poppler keeps the font's "fi" ligature as one character, Qt PDF splits it.
QStringList textWords(const QString& text) {
  // Splitting on any whitespace drops line breaks and the form feeds pdftotext puts between pages,
  // so only the words and their order are compared.
  return text.normalized(QString::NormalizationForm_KC).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

TEST(PdfTextExtractor, GivesEachPagesWordsInReadingOrderWithTheirBounds) {
  const QByteArray bytes = pdffix::textPdf(textPages);
  const pdf::TextExtractor extractor(bytes);
  ASSERT_EQ(extractor.pageCount(), 3);
  EXPECT_EQ(textWords(extractor.text()), textWords(textPages.join('\n')));
  // With -raw the words come in content stream order, not laid out by position.
  const QString raw = runPdfTool("pdftotext", {"-raw", "{}", "-"}, bytes);
  EXPECT_EQ(textWords(extractor.text()), textWords(raw));

  const pdf::PageText first = extractor.page(0);
  EXPECT_EQ(first.page, 0);
  ASSERT_FALSE(first.bounds.isEmpty());
  // The first line is drawn from x 50 with its baseline at y 60, top-left.
  const QList<QPolygonF> run = extractor.runBounds(0, 0, 8);
  ASSERT_FALSE(run.isEmpty());
  const QRectF box = run.first().boundingRect();
  EXPECT_NEAR(box.left(), 50, 2);
  // The box must reach above the baseline; y grows downwards, so its top is less than 60.
  EXPECT_LT(box.top(), 60);
  EXPECT_GT(box.bottom(), 55);
}

TEST(PdfTextExtractor, NeedsTheUserPasswordOfAnEncryptedDocument) {
  pdf::LoadedDocument doc(pdffix::textPdf(textPages));
  pdf::Encryption encryption;
  encryption.userPassword = "moonkite@746";
  encryption.ownerPassword = "brackenfel";
  const QByteArray bytes = doc.save(encryption);
  // Braces are needed: with parentheses this statement would declare a new variable named bytes
  // instead of reading the document.
  EXPECT_THROW(pdf::TextExtractor{bytes}, std::runtime_error);
  EXPECT_EQ(pdf::TextExtractor(bytes, "moonkite@746").pageCount(), 3);
  EXPECT_THROW(pdf::TextExtractor(QByteArray("%PDF-1.4 broken")), std::runtime_error);
}

TEST(PdfTextFinder, FindsEveryOccurrenceIgnoringCaseWithItsRectangles) {
  const QByteArray bytes = pdffix::textPdf(textPages);
  const pdf::TextExtractor extractor(bytes);
  const pdf::TextFinder finder(extractor);
  const QList<pdf::TextMatch> matches = finder.find("PDF");
  const QString text = runPdfTool("pdftotext", {"{}", "-"}, bytes);
  EXPECT_EQ(matches.size(), text.count("pdf", Qt::CaseInsensitive));
  // The fixed count keeps the comparison above from passing when both sides find nothing.
  ASSERT_EQ(matches.size(), 6);
  EXPECT_EQ(matches.first().page, 0);
  EXPECT_EQ(matches.last().page, 2);
  for (const pdf::TextMatch& m : matches) {
    ASSERT_EQ(m.rectangles.size(), 1);
    EXPECT_GT(m.rectangles.first().width(), 10);
    EXPECT_TRUE(QRectF(0, 0, 595, 842).contains(m.rectangles.first()));
  }
  // An empty phrase gives no matches, not one at every position.
  EXPECT_TRUE(finder.find("").isEmpty());
  EXPECT_TRUE(finder.find("absent").isEmpty());
}

}  // namespace

namespace {

TEST(PdfTextExtractor, AFormThatDrawsItselfIsReadOnceAndTheReadingEnds) {
  // The form draws its text, then itself, then the form inside it, which draws itself.
  const QByteArray bytes = pdffix::rawPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
      "/XObject << /X1 6 0 R >> >> >>",
      pdffix::rawStream("", "BT /F1 12 Tf 20 150 Td (Outer) Tj ET /X1 Do"),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      pdffix::rawStream("/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> "
                        "/XObject << /X1 6 0 R /X2 7 0 R >> >>",
                        "BT /F1 12 Tf 20 100 Td (Inner) Tj ET /X1 Do /X2 Do"),
      pdffix::rawStream("/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> "
                        "/XObject << /X2 7 0 R >> >>",
                        "BT /F1 12 Tf 20 50 Td (Deepest) Tj ET /X2 Do"),
  });
  // Reaching the next line is part of the test, since following the forms' references to
  // themselves would never end.
  const pdf::TextExtractor extractor(bytes);
  EXPECT_EQ(extractor.text().split('\n'), QStringList({"Outer", "Inner", "Deepest"}));
  const QList<pdf::TextMatch> inner = pdf::TextFinder(extractor).find("inner");
  ASSERT_EQ(inner.size(), 1);
  // The baseline at 100 of a 200-point page, top-left.
  EXPECT_NEAR(inner.first().rectangles.first().bottom(), 100, 4);
  EXPECT_NEAR(inner.first().rectangles.first().left(), 20, 1);
}

TEST(PdfTextExtractor, ReadsEscapedStringsKernedArraysAndSpansPastAnInlineImage) {
  // The picture's data holds "EI" inside it; only an EI standing alone ends it.
  const QByteArray content =
      "BT /F1 12 Tf 20 150 Td (Caf\\351 \\(one\\)) Tj ET\n"
      "BI /W 4 /H 1 /BPC 8 /CS /G ID aEIb EI\n"
      "BT /F1 12 Tf 20 120 Td [(Kern)-1000(ed) 20 <21>] TJ ET\n"
      "/Span <</ActualText (Replaced)>> BDC BT /F1 12 Tf 20 90 Td (xyz) Tj ET EMC";
  const QByteArray bytes = pdffix::rawPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      pdffix::rawStream("", content),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  });
  const pdf::TextExtractor extractor(bytes);
  // Octal 351 is é in WinAnsi. The -1000 in the array moves the pen 1000 / 1000 * 12 = 12 points
  // right, read as a space; the 20 moves it back 0.24 points and adds none, and hex 21 is "!".
  EXPECT_EQ(extractor.text().split('\n'), QStringList({QStringLiteral("Café (one)"), "Kern ed!", "Replaced"}));
  EXPECT_EQ(pdf::TextFinder(extractor).find("replaced").size(), 1);
}

}  // namespace
