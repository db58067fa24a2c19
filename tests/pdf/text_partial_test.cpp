#include "pdf/document_check.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_fixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One page that draws "Before", then `middle`, then "After" lower down; `more` are objects 6 on,
// the form X1 being object 6, X2 object 7 and the font F2 object 8 when a case has them.
QByteArray partialPage(const QByteArray& middle, const QList<QByteArray>& more = {}) {
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R /F2 8 0 R "
      ">> "
      "/XObject << /X1 6 0 R /X2 7 0 R >> >> >>",
      pdffix::rawStream("",
                        "BT /F1 12 Tf 20 150 Td (Before) Tj ET\n" + middle + "\nBT /F1 12 Tf 20 100 Td (After) Tj ET"),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  };
  return pdffix::rawPdf(objects + more);
}

// A form that draws `text` at `y` and then, when `next` is given, that form.
QByteArray textForm(const QByteArray& text, int y, const QByteArray& next = {}) {
  return pdffix::rawStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> "
      "/XObject << /Next " +
          (next.isEmpty() ? QByteArray("null") : next) + " >> >>",
      "BT /F1 12 Tf 20 " + QByteArray::number(y) + " Td (" + text + ") Tj ET" + (next.isEmpty() ? "" : " /Next Do"));
}

// Ten forms, each drawing "LevelN" and the next.
QList<QByteArray> nestedForms() {
  QList<QByteArray> forms;
  for (int level = 1; level <= 10; ++level)
    forms << textForm("Level" + QByteArray::number(level), 95 - 8 * level,
                      level < 10 ? QByteArray::number(6 + level) + " 0 R" : QByteArray());
  return forms;
}

struct PartialCase {
  const char* name;
  QByteArray bytes;
  // Words that must be read, and words that are past a limit.
  QStringList read;
  QStringList lost;
  // What the page's reason must name; empty for a page read whole.
  QString reason;
};

// What cannot be read on a page is skipped and the page read on, or the page is cut at a limit;
// either way the text record says so, for --text and for --find alike, and nothing ends the
// checker.
TEST(PdfTextReadInPart, WhatCannotBeReadIsSkippedOrCutAndTheCallerIsTold) {
  const QByteArray brokenForm = pdffix::rawStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Filter /FlateDecode", "this is not deflated at all");
  // The strings of the array around them still draw.
  const QByteArray deepArrays = "BT /F1 12 Tf 20 130 Td [(Inside) -2000 " + QByteArray(50'000, '[') +
                                QByteArray(50'000, ']') + " (Around)] TJ ET";
  QByteArray longArray = "[";
  for (int i = 0; i < 300'000; ++i) longArray += "0 ";
  longArray += "] pop";
  QByteArray operators;
  for (int i = 0; i < 4'000'000; ++i) operators += "n\n";
  // Glyphs without an advance of their own, which gather into one piece: the limit counts them
  // all the same.
  const QByteArray glyphs = "BT /F2 1 Tf 20 10 Td (" + QByteArray(1'000'001, 'x') + ") Tj ET";
  const QList<QByteArray> markFont{"null", "null",
                                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
                                   "/FirstChar 120 /LastChar 120 /Widths [0] >>"};
  // A form drawn at a place no page has.
  const QByteArray huge = "1" + QByteArray(308, '0') + ".0";  // 1e308, as a PDF writes a real
  const QByteArray farForm =
      pdffix::rawStream("/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Matrix [" + huge + " 0 0 " + huge + " " +
                            huge + " " + huge + "] /Resources << /Font << /F1 5 0 R >> >>",
                        "BT /F1 12 Tf 20 120 Td (Lost) Tj ET");
  const QByteArray deepProperties =
      "/Span " + QByteArray(50'000, '<').replace("<<", "<< /A ") + QByteArray(50'000, '>') + " BDC EMC";

  const PartialCase cases[] = {
      {"a page read whole", partialPage(""), {"Before", "After"}, {}, ""},
      {"an undecodable form", partialPage("/X1 Do", {brokenForm}), {"Before", "After"}, {}, "could not be decoded"},
      {"an undecodable form among forms",
       partialPage("/X2 Do /X1 Do", {brokenForm, textForm("Drawn", 120)}),
       {"Before", "Drawn", "After"},
       {},
       "could not be decoded"},
      {"50,000 nested arrays", partialPage(deepArrays), {"Before", "Inside", "Around", "After"}, {}, "32 levels"},
      {"an array of 300,000 items", partialPage(longArray), {"Before", "After"}, {}, "262,144 items"},
      {"forms nested 10 deep",
       partialPage("/X1 Do", nestedForms()),
       {"Before", "Level1", "Level8", "After"},
       {"Level9", "Level10"},
       "deeper than 8 levels"},
      {"50,000 nested dictionaries of a marked span", partialPage(deepProperties), {"Before", "After"}, {}, ""},
      {"more operators than the limit", partialPage(operators), {"Before"}, {"After"}, "4,000,000 operators"},
      {"more glyphs than the limit", partialPage(glyphs, markFont), {"Before"}, {"After"}, "1,000,000 glyphs"},
      // Glyphs at positions that overflow to infinity or NaN are dropped; the layout never sees them.
      {"a text matrix that overflows",
       partialPage("BT /F1 12 Tf -1e308 0 0 1 1 1 Tm (Lost) Tj ET"),
       {"Before", "After"},
       {"Lost"},
       "positions that could not be read"},
      {"a matrix of NaN",
       partialPage("q 1e308 1e308 1e308 1e308 0 0 cm 10 10 -10 10 0 0 cm BT /F1 12 Tf (Lost) Tj ET Q"),
       {"Before", "After"},
       {"Lost"},
       "positions that could not be read"},
      {"a font size past overflow",
       partialPage("BT /F1 1e308 Tf 1e308 0 0 1e308 0 0 Tm (Lost) Tj ET"),
       {"Before", "After"},
       {"Lost"},
       "positions that could not be read"},
      {"a form's matrix that overflows",
       partialPage("/X1 Do", {farForm}),
       {"Before", "After"},
       {"Lost"},
       "positions that could not be read"},
      // No numbers to a page, read as 0: a matrix of no size, whose glyphs still read on their line.
      {"-nan and -inf written as numbers",
       partialPage("BT /F1 12 Tf -nan 0 0 -inf 20 120 Tm (Small) Tj ET"),
       {"Before", "Small", "After"},
       {},
       ""},
      {"a text matrix of no size",
       partialPage("BT /F1 12 Tf 0 0 0 0 20 120 Tm (Small) Tj ET"),
       {"Before", "Small", "After"},
       {},
       ""},
  };
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(c.name);
    const pdf::TextExtractor extractor(c.bytes);
    ASSERT_EQ(extractor.pageCount(), 1);
    const QStringList words = extractor.text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& word : c.read) EXPECT_TRUE(words.contains(word)) << word.toStdString();
    for (const QString& word : c.lost) EXPECT_FALSE(words.contains(word)) << word.toStdString();
    const pdf::DocumentCheck::Outcome found =
        pdf::DocumentCheck::checkBytes(c.bytes, pdf::DocumentCheck::Use::find, {}, QStringLiteral("after"));
    ASSERT_TRUE(found.passed) << found.refusal.toStdString();
    EXPECT_EQ(found.matches.size(), c.read.contains("After") ? 1 : 0);
    if (c.reason.isEmpty()) {
      EXPECT_EQ(extractor.readInPart(0), QString());
      EXPECT_EQ(extractor.readInPartNote(), QString());
      EXPECT_TRUE(found.readInPart.isEmpty());
      continue;
    }
    EXPECT_TRUE(extractor.readInPart(0).contains(c.reason)) << extractor.readInPart(0).toStdString();
    EXPECT_EQ(found.readInPart.value(0), extractor.readInPart(0));
    EXPECT_EQ(extractor.readInPartNote(), "Page 1 was read in part: " + extractor.readInPart(0) + ".");
  }
}

// One string of a million glyphs, each standing apart, as a string and as a hex string: the page
// stops at the glyph limit, within the checker's memory and time limits, and says so; what runs
// off the page is not laid out.
TEST(PdfTextReadInPart, AMillionGlyphsInOneStringStopAtTheGlyphLimitWithinTheMemoryLimit) {
  const QByteArray letters = QByteArray("ab ").repeated(333'333) + "a";
  ASSERT_EQ(letters.size(), 1'000'000);
  for (const QByteArray& shown : {"(" + letters + ")", "<" + letters.toHex() + ">"}) {
    SCOPED_TRACE(shown.left(2).toStdString());
    const QByteArray bytes = partialPage("BT /F1 1 Tf 20 10 Td " + shown + " Tj ET");
    const pdf::DocumentCheck::Outcome read = pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::text);
    ASSERT_TRUE(read.passed) << read.refusal.toStdString();
    EXPECT_TRUE(read.readInPart.value(0).contains("1,000,000 glyphs")) << read.readInPart.value(0).toStdString();
    const QString text = read.pageTexts.value(0);
    EXPECT_TRUE(text.startsWith("Before\nab ab ab")) << text.left(40).toStdString();
    EXPECT_FALSE(text.contains("After"));
    // The string runs 460,000 points past the page's 300: only the glyphs on the page are read.
    EXPECT_LT(text.size(), 2000);
  }
}

// A line of 100,000 glyphs on a page wide enough for all of them, an em apart, drawn leftwards, or
// each over the last: the layout takes n log n of them whatever their spacing, so each page reads
// whole well within the checker's processor-time limit (glyphs stacked on one place as the one
// the page shows).
TEST(PdfTextReadInPart, ALongLineOfGlyphsAnyWayApartReadsWholeWithinTheTimeLimit) {
  constexpr int kGlyphs = 100'000;
  const struct {
    const char* what;
    QByteArray start, kern;
    int read;
  } cases[] = {{"an em apart", "20", "-1000", kGlyphs},
               {"drawn leftwards", "1599000", "2000", kGlyphs},
               {"each over the last", "20", "556", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray content =
        "BT /F1 10 Tf " + c.start + " 100 Td [" + ("(a)" + c.kern + ' ').repeated(kGlyphs) + "] TJ ET";
    const QByteArray bytes = pdffix::rawPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1600000 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
         ">> >> >>",
         pdffix::rawStream("", content),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
    const pdf::DocumentCheck::Outcome read = pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::text);
    ASSERT_TRUE(read.passed) << read.refusal.toStdString();
    EXPECT_TRUE(read.readInPart.isEmpty());
    EXPECT_EQ(read.pageTexts.value(0).count(QLatin1Char('a')), c.read);
  }
}

TEST(PdfTextReadInPart, TheNoteNamesTheFirstPageAndHowMany) {
  EXPECT_EQ(pdf::DocumentCheck::readInPartNote({}), QString());
  EXPECT_EQ(pdf::DocumentCheck::readInPartNote({{2, "a form on it could not be decoded"}}),
            "Page 3 was read in part: a form on it could not be decoded.");
  // A reason that holds a place marker is shown as it is.
  EXPECT_EQ(pdf::DocumentCheck::readInPartNote({{9, "b %1"}, {4, "a %2"}, {7, "c"}}),
            "3 pages were read in part; the first, page 5: a %2.");
}

}  // namespace
