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

const QStringList textPages{
    "Creating PDF documents\nA PDF file keeps its layout. pdf readers\nshow it the same everywhere.",
    "Second page without the word.", "Forms in PDF\nSigned PDF files and a PDF/A archive"};

// Compatibility form: poppler keeps the font's "fi" ligature as one character, Qt PDF splits it.
QStringList textWords(const QString& text) {
  return text.normalized(QString::NormalizationForm_KC).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

TEST(PdfTextExtractor, GivesEachPagesWordsInReadingOrderWithTheirBounds) {
  const QByteArray bytes = pdffix::textPdf(textPages);
  const pdf::TextExtractor extractor(bytes);
  ASSERT_EQ(extractor.pageCount(), 3);
  EXPECT_EQ(textWords(extractor.text()), textWords(textPages.join('\n')));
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
  EXPECT_LT(box.top(), 60);
  EXPECT_GT(box.bottom(), 55);
}

TEST(PdfTextExtractor, NeedsTheUserPasswordOfAnEncryptedDocument) {
  pdf::LoadedDocument doc(pdffix::textPdf(textPages));
  pdf::Encryption encryption;
  encryption.userPassword = "moonkite@746";
  encryption.ownerPassword = "brackenfel";
  const QByteArray bytes = doc.save(encryption);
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
  ASSERT_EQ(matches.size(), 6);
  EXPECT_EQ(matches.first().page, 0);
  EXPECT_EQ(matches.last().page, 2);
  for (const pdf::TextMatch& m : matches) {
    ASSERT_EQ(m.rectangles.size(), 1);
    EXPECT_GT(m.rectangles.first().width(), 10);
    EXPECT_TRUE(QRectF(0, 0, 595, 842).contains(m.rectangles.first()));
  }
  EXPECT_TRUE(finder.find("").isEmpty());
  EXPECT_TRUE(finder.find("absent").isEmpty());
}

}  // namespace
