#include "pdf/document_check.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"
#include "text_search.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace {

// One page drawing `content` in Helvetica (/F1), its codes read as WinAnsi except those that `toUnicode` maps
// (entries such as {"<41> <FB01>"}), as a producer maps a glyph it draws to the characters it stands for.
QByteArray findPage(const QByteArray& content, const QList<QByteArray>& toUnicode = {}) {
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      pdffix::rawStream("", content),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding" +
          QByteArray(toUnicode.isEmpty() ? "" : " /ToUnicode 6 0 R") + " >>"};
  if (!toUnicode.isEmpty())
    objects << pdffix::rawStream("",
                                 "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "1 begincodespacerange <00> <FF> endcodespacerange\n" +
                                     QByteArray::number(toUnicode.size()) + " beginbfchar\n" + toUnicode.join('\n') +
                                     " endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end");
  return pdffix::rawPdf(objects);
}

// Lines drawn from the top, 16 points apart.
QByteArray findLines(const QList<QByteArray>& lines) {
  QByteArray content = "BT /F1 12 Tf 16 TL 50 700 Td";
  for (const QByteArray& line : lines) content += " (" + line + ") Tj T*";
  return content + " ET";
}

struct FindCase {
  const char* what;
  QByteArray pdf;
  QString phrase;
  // The lines the one match covers (a rectangle on each).
  int lines;
};

TEST(PdfTextFinder, FindsWhatTheUserSeesWhateverCharactersThePageWasWrittenWith) {
  const QList<FindCase> cases{
      {"a word hyphenated at a line end, by its whole spelling",
       findPage(findLines({"a remarkable exam-", "ple of it"})), QStringLiteral("remarkable example of"), 2},
      {"a compound broken after its hyphen", findPage(findLines({"the well-", "known path"})),
       QStringLiteral("the well-known path"), 2},
      {"a soft hyphen at a line end", findPage(findLines({"a remarkable exam\255", "ple"})), QStringLiteral("example"),
       2},
      {"a soft hyphen inside a word", findPage(findLines({"hy\255phen"})), QStringLiteral("hyphen"), 1},
      {"curly quotes typed straight", findPage(findLines({"he said \223don\222t\224 twice"})),
       QStringLiteral("said \"don't\" twice"), 1},
      {"an en dash typed as a hyphen", findPage(findLines({"see pages 10\22620"})), QStringLiteral("pages 10-20"), 1},
      {"a precomposed letter found by its decomposed spelling", findPage(findLines({"Aufs\344tze \374ber Fragen"})),
       QStringLiteral(u"Aufsa\u0308tze u\u0308ber"), 1},
      {"marks written out of canonical order, typed precomposed",
       findPage(findLines({"tiBng ViAt"}), {"<41> <006503020323>", "<42> <006503020301>"}),
       QStringLiteral(u"ti\u1ebfng Vi\u1ec7t"), 1},
      {"a ligature pasted from another reader's copy", findPage(findLines({"finding it"})),
       QStringLiteral(u"\uFB01nding it"), 1},
      {"a spaced ellipsis typed as three full stops",
       findPage(findLines({"Local settings (\\\\captionsetup{.  . . })"})),
       QStringLiteral("settings (\\captionsetup{... })"), 1},
      {"a dotless i under an accent, typed as the accented i",
       findPage(findLines({"dat geAnspireerd is"}), {"<41> <01310308>"}), QStringLiteral(u"dat ge\u00efnspireerd is"),
       1},
      {"a control character the page holds between words", findPage(findLines({"en fr A and de"}), {"<41> <007F>"}),
       QStringLiteral("fr and de"), 1},
      {"an icon on a line of its own between two lines",
       findPage(findLines({"Im Stutz 123", "A", "8000 Zurich"}), {"<41> <F095>"}), QStringLiteral("Stutz 123 8000"), 3},
      {"an icon before the words of a line",
       findPage(findLines({"Einbahnstrasse 84", "A 1001 Irgendwo"}), {"<41> <DB80DC05>"}),
       QStringLiteral("84 1001 Irgendwo"), 2},
      {"a justified line of Japanese, its glyphs spread as far apart as words",
       findPage(findLines({"A B C D E F"}),
                {"<41> <30D5>", "<42> <30A9>", "<43> <30F3>", "<44> <30C8>", "<45> <3092>", "<46> <8A2D>"}),
       QStringLiteral(u"\u30D5\u30A9\u30F3\u30C8\u3092\u8A2D"), 1},
      {"mathematical italic letters", findPage(findLines({"let A be"}), {"<41> <D835DC4F>"}),
       QStringLiteral("let b be"), 1},
      {"a zero-width non-joiner inside a word", findPage(findLines({"keepsAake"}), {"<41> <200C>"}),
       QStringLiteral("keepsake"), 1},
      // As TeX draws them: the accent a glyph of its own over a dotless i, the capital in another case.
      {"a spacing accent drawn over a dotless i, typed in capitals",
       findPage("BT /F1 12 Tf 50 700 Td (ge) Tj ET BT /F1 12 Tf 63.344 700 Td (A) Tj ET "
                "BT /F1 12 Tf 65.344 700 Td (\250) Tj ET BT /F1 12 Tf 71.348 700 Td (nspireerd) Tj ET",
                {"<41> <0131>"}),
       QStringLiteral(u"GE\u00cfNSPIREERD"), 1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.pdf);
    const QList<pdf::TextMatch> found = pdf::TextFinder(extractor).find(c.phrase);
    // The checker's Find, which lays out only the pages that may hold the phrase, finds the same.
    const pdf::DocumentCheck::Outcome checked =
        pdf::DocumentCheck::checkBytes(c.pdf, pdf::DocumentCheck::Use::find, {}, c.phrase);
    EXPECT_TRUE(checked.passed) << checked.refusal.toStdString();
    EXPECT_EQ(checked.matches.size(), found.size());
    EXPECT_EQ(found.size(), 1) << extractor.text().toStdString();
    if (found.size() != 1) continue;
    EXPECT_EQ(found.first().rectangles.size(), c.lines);
    // Each rectangle on its own line, top to bottom, within the page.
    for (qsizetype i = 0; i < found.first().rectangles.size(); ++i) {
      const QRectF r = found.first().rectangles[i];
      EXPECT_NEAR(r.bottom(), 842 - 700 + 16 * i, 4);
      EXPECT_GE(r.left(), 50 - 1);
      EXPECT_GT(r.width(), 4);
    }
  }
}

// Whether a page may hold a phrase, from its glyphs' characters in the order drawn: never no where the laid-out page
// holds it, and no where a character the phrase needs is drawn nowhere.
TEST(PdfTextFinder, APageIsLaidOutForFindUnlessACharacterThePhraseNeedsIsDrawnNowhere) {
  const struct {
    const char* what;
    QString drawn;
    QString phrase;
    bool may;
  } cases[] = {
      {"letters drawn in another order and case", QStringLiteral("KCIUQ EHT"), QStringLiteral("the quick"), true},
      {"a spacing accent and a dotless i, which the layout joins", QStringLiteral(u"ge\u0131\u00a8nspireerd"),
       QStringLiteral(u"ge\u00efnspireerd"), true},
      {"a spacing acute beside its letter", QStringLiteral(u"cafe\u00b4"), QStringLiteral(u"caf\u00e9"), true},
      {"a ligature and a curly apostrophe", QStringLiteral(u"\ufb01nd it\u2019s"), QStringLiteral("find it's"), true},
      {"a hyphen the page leaves out", QStringLiteral("recover"), QStringLiteral("re-cover"), true},
      {"a mathematical italic letter and the Kelvin sign", QStringLiteral(u"\U0001D44F\u212a"), QStringLiteral("bk"),
       true},
      {"a final sigma typed as a capital", QStringLiteral(u"\u03bb\u03bf\u03b3\u03bf\u03c2"),
       QStringLiteral(u"\u039b\u039f\u0393\u039f\u03a3"), true},
      {"a letter drawn nowhere", QStringLiteral("the quick"), QStringLiteral("the quack"), false},
      {"an accented letter whose letter is drawn nowhere", QStringLiteral(u"caf\u00b4"), QStringLiteral(u"caf\u00e9"),
       false},
      {"nothing to find", QStringLiteral("the"), QStringLiteral(" "), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pdf::TextSearch(c.phrase).mayOccurIn(c.drawn), c.may);
  }
}

TEST(PdfTextFinder, FoldsNoFurtherThanWhatTheUserSees) {
  struct NotFound {
    const char* what;
    QByteArray pdf;
    QString phrase;
  };
  const QList<NotFound> cases{
      {"an accent left out", findPage(findLines({"un caf\351 noir"})), QStringLiteral("cafe noir")},
      {"a letter without the accent drawn on it", findPage(findLines({"\351t\351"})), QStringLiteral("e")},
      {"a hyphen inside a line is no line break", findPage(findLines({"re-cover it"})), QStringLiteral("recover")},
      {"a hyphen after a number at a line end", findPage(findLines({"from 10-", "20 pages"})), QStringLiteral("1020")},
      {"a dash between words at a line end", findPage(findLines({"so -", "then"})), QStringLiteral("sothen")},
      {"Korean words, which spaces part", findPage(findLines({"AB C"}), {"<41> <D55C>", "<42> <AD6D>", "<43> <C5B4>"}),
       QStringLiteral(u"\uD55C\uAD6D\uC5B4")},
  };
  for (const NotFound& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.pdf);
    EXPECT_TRUE(pdf::TextFinder(extractor).find(c.phrase).isEmpty()) << extractor.text().toStdString();
  }
  // A phrase copied as printed, up to or over a line-end hyphen, is still found, on each line it spans.
  const pdf::TextExtractor broken(findPage(findLines({"a remarkable exam-", "ple of it"})));
  const QList<pdf::TextMatch> overHyphen = pdf::TextFinder(broken).find("exam- ple");
  ASSERT_EQ(overHyphen.size(), 1);
  EXPECT_EQ(overHyphen.first().rectangles.size(), 2);
  const QList<pdf::TextMatch> upToHyphen = pdf::TextFinder(broken).find("remarkable exam-");
  ASSERT_EQ(upToHyphen.size(), 1);
  EXPECT_EQ(upToHyphen.first().rectangles.size(), 1);
  // A hyphen searched alone is a hyphen, and "caf\u00e9" typed either way finds the one page spelling.
  const pdf::TextExtractor dash(findPage(findLines({"a - b - c"})));
  EXPECT_EQ(pdf::TextFinder(dash).find("-").size(), 2);
  const pdf::TextExtractor cafe(findPage(findLines({"un caf\351 noir"})));
  EXPECT_EQ(pdf::TextFinder(cafe).find(QStringLiteral(u"caf\u00e9 noir")).size(), 1);
  EXPECT_EQ(pdf::TextFinder(cafe).find(QStringLiteral(u"cafe\u0301 noir")).size(), 1);
}

// A line of Hebrew drawn as it stands, left to right ("ABCD" draws "שלום"), with the text it reads as and a phrase.
struct HebrewLineCase {
  const char* what;
  QByteArray line;
  QString text;
  QString phrase;
};

QByteArray hebrewLinePage(const QByteArray& line) {
  return findPage(findLines({line}), {"<41> <05DD>", "<42> <05D5>", "<43> <05DC>", "<44> <05E9>"});
}

TEST(PdfTextFinder, AMarginLabelBesideARightToLeftLineReadsAndIsFoundWhole) {
  // A left-to-right label at the margin, as XeTeX draws a numbered line of a parallel text.
  const HebrewLineCase cases[] = {
      {"after left-to-right text", "text ABCD 2R", QStringLiteral("text שלום 2R"), QStringLiteral("2R")},
      {"after left-to-right text, a label with a number sign", "text ABCD 10.5R", QStringLiteral("text שלום 10.5R"),
       QStringLiteral("10.5R")},
      {"on a right-to-left line", "ABCD 2R", QStringLiteral("2R שלום"), QStringLiteral("2R")},
      {"a number sign stays with its number", "ABCD R2$ DCBA", QStringLiteral("םולש R2$ שלום"), QStringLiteral("R2$")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray pdf = hebrewLinePage(c.line);
    const pdf::TextExtractor extractor(pdf);
    EXPECT_EQ(extractor.text().toStdString(), c.text.toStdString());
    // pdftotext, which gives the words in the order they stand, has the label whole as well.
    const QString poppler = runPdfTool(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", "{}", "-"}, pdf);
    EXPECT_TRUE(poppler.contains(c.phrase)) << poppler.toStdString();
    // Found once, in a rectangle over the label at the line's right end (from x 86 on).
    const QList<pdf::TextMatch> found = pdf::TextFinder(extractor).find(c.phrase);
    EXPECT_EQ(found.size(), 1);
    if (found.size() != 1) continue;
    ASSERT_EQ(found.first().rectangles.size(), 1);
    EXPECT_GT(found.first().rectangles.first().left(), 85);
    EXPECT_LT(found.first().rectangles.first().width(), 8 * c.phrase.size());
  }
}

TEST(PdfTextFinder, NumbersLaidLeftToRightAfterRightToLeftTextReadAsTheyStand) {
  // A table row laid left to right: a left-to-right label, a right-to-left heading, numbers.
  const HebrewLineCase cases[] = {
      {"at the line's end", "x ABCD 40 50 57.5", QStringLiteral("x שלום 40 50 57.5"), QStringLiteral("40 50 57.5")},
      {"before left-to-right text", "x ABCD 40 50 cm", QStringLiteral("x שלום 40 50 cm"), QStringLiteral("שלום 40 50")},
      // A number alone, and numbers between right-to-left words, are the text's, as the algorithm lays them out.
      {"a number alone", "x ABCD 2", QStringLiteral("x 2 שלום"), QStringLiteral("2 שלום")},
      {"between right-to-left words", "x ABCD 40 50 DCBA", QStringLiteral("x םולש 50 40 שלום"),
       QStringLiteral("50 40 שלום")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(hebrewLinePage(c.line));
    EXPECT_EQ(extractor.text().simplified().toStdString(), c.text.toStdString());
    EXPECT_EQ(pdf::TextFinder(extractor).find(c.phrase).size(), 1) << c.phrase.toStdString();
  }
}

}  // namespace
