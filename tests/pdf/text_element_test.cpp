/*
 * Lays out generated words with pdf::TextElement and checks wrapping, page overflow, justification
 * and the breaking of overlong words. Each test sets what lines() returns for a width, or the page
 * that draw() ends on, against the expected layout; the justification test also reads word
 * positions back from the saved bytes. Rectangles are in client coordinates, which start 40 points
 * inside the page.
 */
#include "pdf/document.h"
#include "pdf/page.h"
#include "pdf/text_element.h"

#include "pdf_tool.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

QString longText(int words) {
  // Single spaces and no breaks: longText(4) is "documents are streams documents", so any line end
  // inside it comes from wrapping.
  QStringList out;
  for (int i = 0; i < words; ++i)
    out << (i % 3 == 0 ? QStringLiteral("documents") : i % 3 == 1 ? QStringLiteral("are") : QStringLiteral("streams"));
  return out.join(' ');
}

const pdf::Font kBody(pdf::Font::Family::Helvetica, 13);

}  // namespace

TEST(PdfTextElement, WrapsKeepsBreaksAndPaginatesToANewPage) {
  pdf::Document doc;
  pdf::Page& first = doc.addPage();
  pdf::TextElement element(longText(400) + QStringLiteral("\r\n\r\nEnd"), kBody);
  const pdf::LayoutResult result = element.draw(first, {20, 700, 495, 762});
  ASSERT_NE(result.page, nullptr);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(result.page, &doc.page(1));
  // It continues at the top of the next page and the result holds only that page's part.
  EXPECT_EQ(result.bounds.top(), 0);
  EXPECT_EQ(result.bounds.left(), 20);
  const QStringList lines = element.lines(doc, 495);
  // 62 points remain below y 700 and a line takes 13, so four whole lines fit here and
  // lines.size() - 4 go to the next page.
  const int onFirst = int((762 - 700) / 13);
  EXPECT_DOUBLE_EQ(result.bounds.height(), (lines.size() - onFirst) * 13.0);
  EXPECT_TRUE(lines.endsWith(QStringLiteral("End\n")));
  EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("\n"));  // the blank line stays
}

TEST(PdfTextElement, ContinuesOnAnExistingNextPage) {
  pdf::Document doc;
  pdf::Page& first = doc.addPage();
  doc.addPage();
  const auto result = pdf::TextElement(longText(300), kBody).draw(first, {0, 740, 515, 762});
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(result.page, &doc.page(1));
}

TEST(PdfTextElement, JustifiedLinesEndAtTheRightEdge) {
  pdf::Document doc;
  pdf::TextElement element(longText(120), kBody, Qt::black, {pdf::TextAlignment::Justify});
  element.draw(doc.addPage(), {20, 0, 300, 762});
  const QByteArray bytes = doc.save();
  const QStringList lines = element.lines(doc, 300);
  ASSERT_GT(lines.size(), 3);
  // Page client area starts at 40; its right edge is 40 + 20 + 300.
  QMap<int, double> rightmost;
  QMap<int, double> leftmost;
  for (const PdfWord& w : pdfWords(bytes)) {
    // Words of one line fall in the same 13-point band, so the band number serves as the key of
    // the line.
    const int row = int(w.yMin / 13);
    rightmost[row] = std::max(rightmost.value(row, 0), w.xMax);
    leftmost[row] = std::min(leftmost.value(row, 1e9), w.xMin);
  }
  ASSERT_EQ(rightmost.size(), lines.size());
  const auto rows = rightmost.keys();
  for (int i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_NEAR(rightmost[rows[i]], 360, 0.5) << "line " << i;
    EXPECT_NEAR(leftmost[rows[i]], 60, 0.5) << "line " << i;
  }
  EXPECT_LT(rightmost[rows.last()], 359);  // a paragraph's last line is not stretched
}

TEST(PdfTextElement, AWordWiderThanTheLineBreaksBetweenCharacters) {
  pdf::Document doc;
  doc.addPage();
  const QStringList lines = pdf::TextElement(QString(40, 'W'), kBody).lines(doc, 100);
  // A Helvetica W is 0.944 em, about 12.3 points at size 13, so at most eight fit in 100 points.
  EXPECT_GT(lines.size(), 1);
  for (const QString& l : lines) EXPECT_LE(doc.textWidth(kBody, l.trimmed()), 100);
  EXPECT_EQ(lines.join(QString()).remove('\n'), QString(40, 'W'));
}
