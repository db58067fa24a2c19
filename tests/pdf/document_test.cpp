/*
 * Builds small PDFs in memory and judges them from two sides. Values and exceptions from the API
 * cover page sizes, text widths and refused input, while the saved bytes go through runPdfTool to
 * command-line tools that read them independently: qpdf for structure, pdftotext and pdffonts for
 * text and fonts, pdfinfo and pdftoppm for page size and pixels. Two helpers supply the font and
 * image bytes. The tests share no document, so each one draws, saves and then inspects its own.
 */
#include "pdf/bookmark.h"
#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/image_page.h"
#include "pdf/page.h"
#include "pdf/page_template.h"
#include "pdf/pen.h"
#include "pdf/section.h"

#include "pdf_tool.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include <QImage>

namespace {

// An unreadable path gives an empty array rather than a failure here, so a machine without this
// font file first shows it in the test that embeds the font.
QByteArray robotoBytes() {
  QFile f(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One flat red, so a rendered page can be judged from single pixels. With alpha the colour is
// 100/255 opaque, about 39%, and the PNG carries an alpha channel; without it the red is solid.
QByteArray pngBytes(int w, int h, bool alpha) {
  QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(alpha ? QColor(200, 0, 0, 100) : QColor(200, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(PdfDocument, NewPagesAreA4WithAClientAreaOf515) {
  pdf::Document doc;
  auto& page = doc.addPage();
  EXPECT_EQ(page.size(), QSizeF(595, 842));
  // The client area is 80 points smaller than the page both ways: 595 - 80 = 515 and 842 - 80 =
  // 762.
  EXPECT_EQ(page.clientSize(), QSizeF(515, 762));
  const QByteArray bytes = doc.save();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_EQ(doc.pageCount(), 1);
}

TEST(PdfDocument, StandardFontsMeasureWithTheirBuiltInMetrics) {
  pdf::Document doc;
  const pdf::Font helvetica(pdf::Font::Family::Helvetica, 13);
  // Helvetica's period is 278 thousandths of the font size wide, so at 13 points it measures 0.278
  // * 13 = 3.614.
  EXPECT_NEAR(doc.textWidth(helvetica, QStringLiteral(".")), 3.614, 1e-9);
  // A multi-line text is as wide as its widest line.
  EXPECT_DOUBLE_EQ(doc.textWidth(helvetica, QStringLiteral("..\r\n....\r\n.")), 4 * 3.614);
  EXPECT_DOUBLE_EQ(doc.lineHeight(helvetica), 13);
}

// The first page comes straight from the document and the second from a section with a footer, so
// one file shows both that the footer is drawn and that it stays within its section.
TEST(PdfDocument, DrawsShapesTextImagesAndTemplatesIntoAValidFile) {
  pdf::Document doc;
  doc.addPage();
  pdf::Section& section = doc.addSection();
  auto footer = std::make_shared<pdf::PageTemplate>(QSizeF(515, 50));
  footer->setTransparency(0.6);
  // {0} becomes the page number and {1} the page count, both taken over the whole document: the
  // section's only page must read "Page 2 of 2", not "Page 1 of 1".
  footer->drawCompositeField(QStringLiteral("Page {0} of {1}"), pdf::defaultFont(), Qt::black, {450, 35});
  section.setBottom(footer);
  pdf::Page& page = section.addPage();
  // The 50-point footer is taken off the client height: 762 - 50 = 712.
  EXPECT_EQ(page.clientSize().height(), 712);
  pdf::Graphics& g = page.graphics();
  g.fillRectangle({0, 0, 100, 50}, QColor(91, 126, 215));
  g.drawLine({QColor(142, 170, 219), 1, {3, 3}}, {0, 60}, {515, 60});
  g.drawString(QStringLiteral("Hello"), pdf::Font(pdf::Font::Family::TimesRoman, 30), Qt::black, {0, 80, 515, 40},
               {pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle});
  g.drawImage(pngBytes(30, 20, true), {0, 200, 60, 40});
  doc.addBookmark(QStringLiteral("Top"), page, {0, 0});
  const QByteArray bytes = doc.save();

  // Starting at -1 means that a zero can only have come from the tool's run.
  int code = -1;
  runPdfTool(QStringLiteral("qpdf"), {"--check", "{}"}, bytes, &code);
  EXPECT_EQ(code, 0);
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"-layout", "{}", "-"}, bytes);
  EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 2")));
  EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of 2")));  // the first section has no footer
  EXPECT_TRUE(text.contains(QStringLiteral("Hello")));
}

TEST(PdfDocument, TrueTypeFontsAreEmbeddedAsUnicodeSubsets) {
  pdf::Document doc;
  doc.addPage().graphics().drawTextLine(QStringLiteral("Grand Total 1474.84"), pdf::Font::trueType(robotoBytes(), 9),
                                        Qt::black, {0, 0});
  const QByteArray bytes = doc.save();
  const QString fonts = runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes);
  // The three "yes" columns of pdffonts are embedded, subset and has a Unicode map. Without the
  // last, the text would show but could not be copied or searched reliably.
  EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("Roboto.*yes +yes +yes")))) << fonts.toStdString();
  EXPECT_TRUE(
      runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).contains(QStringLiteral("Grand Total 1474.84")));
}

TEST(PdfDocument, BadInputThrowsAClearError) {
  pdf::Document doc;
  pdf::Graphics& g = doc.addPage().graphics();
  // Undecodable image bytes have to fail at the drawing call, not later in save().
  EXPECT_THROW(g.drawImage(QByteArray("not an image"), {0, 0, 10, 10}), std::runtime_error);
  EXPECT_THROW(g.drawTextLine(QStringLiteral("x"), pdf::Font::trueType(QByteArray("junk"), 9), Qt::black, {0, 0}),
               std::runtime_error);
}

// The 900 x 600 image gets a page of the same size in landscape and one with the sides swapped in
// portrait. There it can only fit the 600-point width by shrinking to 600 x 400, which leaves 500
// points of the height white.
TEST(PdfImagePage, OnePagePerImageAtItsPixelSizeNeverStretched) {
  const QByteArray png = pngBytes(900, 600, false);
  struct Case {
    bool landscape;
    const char* size;
  };
  for (const Case& c : {Case{true, "900 x 600 pts"}, Case{false, "600 x 900 pts"}}) {
    const QByteArray bytes = pdf::imagePageDocument(png, c.landscape);
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, bytes);
    EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << info.toStdString();
    // The newline in the pattern keeps a count such as 10 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
    int code = -1;
    runPdfTool(QStringLiteral("qpdf"), {"--check", "{}"}, bytes, &code);
    EXPECT_EQ(code, 0);
    // Rendered back, the image's red covers the page exactly when the sides agree, and
    // keeps its 3:2 shape on a portrait page (white above and below).
    QTemporaryDir dir;
    // At 9 dpi a pixel is 72 / 9 = 8 points, so the long side is only about 112 pixels. With
    // -singlefile the output is named p.png, with no page number added.
    runPdfTool(QStringLiteral("pdftoppm"), {"-r", "9", "-png", "-singlefile", "{}", dir.filePath("p")}, bytes);
    const QImage shown(dir.filePath("p.png"));
    ASSERT_FALSE(shown.isNull());
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // Row 1 lies 8 to 16 points below the top edge, well inside the portrait page's white band but
    // already on the image in landscape.
    const QColor top = shown.pixelColor(shown.width() / 2, 1);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 60);
    // White has green 255 and the image's red has green 0, so the top pixel must be white exactly
    // when the page is portrait.
    EXPECT_EQ(top.green() > 200, !c.landscape);
  }
}

TEST(PdfConformance, PdfADocumentsRefuseWhatTheirLevelForbids) {
  const pdf::Font helvetica(pdf::Font::Family::Helvetica, 9);
  for (const auto level : {pdf::Conformance::A1B, pdf::Conformance::A2B, pdf::Conformance::A3B}) {
    pdf::Document doc(level);
    pdf::Graphics& g = doc.addPage().graphics();
    // Every font is embedded in PDF/A: a standard font is an error, not a silent substitute.
    EXPECT_THROW(g.drawTextLine(QStringLiteral("x"), helvetica, Qt::black, {0, 0}), std::runtime_error);
    // PDF/A-1 forbids transparency, so the half-opaque fill has to throw there, while levels 2 and
    // 3 accept it.
    const bool a1 = level == pdf::Conformance::A1B;
    if (a1) EXPECT_THROW(g.fillRectangle({0, 0, 10, 10}, QColor(0, 0, 0, 128)), std::runtime_error);
    else EXPECT_NO_THROW(g.fillRectangle({0, 0, 10, 10}, QColor(0, 0, 0, 128)));
    // Only PDF/A-3 lets a file of any type be attached; a plain text file is refused at the other
    // two levels.
    const bool attaches = level == pdf::Conformance::A3B;
    if (attaches) EXPECT_NO_THROW(doc.addAttachment("a.txt", "text", "A text", "text/plain"));
    else EXPECT_THROW(doc.addAttachment("a.txt", "text", "A text", "text/plain"), std::runtime_error);
    // A transparent pen draws nothing, so it needs no transparency even at A-1.
    EXPECT_NO_THROW(g.drawRectangle({0, 0, 10, 10}, pdf::Pen{QColor(0, 0, 0, 0), 0.5, {}}));
    // Saving still works after the calls above have thrown: a refused operation must not leave the
    // document unusable.
    EXPECT_NO_THROW(doc.save());
  }
}

TEST(PdfDocument, AZeroAlphaPenStrokesNothing) {
  pdf::Document doc;
  doc.addPage().graphics().drawRectangle({0, 0, 10, 10}, pdf::Pen{QColor(255, 0, 0, 0), 2, {}});
  // The qdf form writes the content streams uncompressed, so the drawing operators can be searched
  // for as plain text.
  const QString content =
      runPdfTool(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", "{}", "-"}, doc.save());
  // "S" strokes a path and "re" adds a rectangle to it. Neither may appear, so the invisible
  // outline leaves no path behind either.
  EXPECT_FALSE(content.contains(QRegularExpression(QStringLiteral("\\sS\\n"))));
  EXPECT_FALSE(content.contains(QStringLiteral(" re")));
}
