#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QRegularExpression>

#include <array>

#include <gtest/gtest.h>

namespace {

// Pages drawing `contents` in turn with /F1, a composite font of `encoding` (a name or a
// reference) over a CID font of Adobe's `ordering`, not embedded, CIDs 1 to 95 half an em wide;
// with a ToUnicode map when one is given, and with the CMap `cmap` of its own in place of
// `encoding` when one is given; `metrics` adds entries to the CID font.
QByteArray cidPages(const QList<QByteArray>& contents, const QByteArray& ordering, const QByteArray& encoding,
                    const QByteArray& toUnicode = {}, const QByteArray& cmap = {}, const QByteArray& metrics = {}) {
  const int pages = int(contents.size());
  const int font = 3 + 2 * pages;
  QByteArray kids;
  for (int i = 0; i < pages; ++i) kids += QByteArray::number(3 + i) + " 0 R ";
  QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>"};
  for (int i = 0; i < pages; ++i)
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + QByteArray::number(3 + pages + i) +
                   " 0 R /Resources << /Font << /F1 " + QByteArray::number(font) + " 0 R >> >> >>";
  for (const QByteArray& content : contents) objects << pdffix::rawStream("", content);
  const QByteArray ref = QByteArray::number(font + 1) + " 0 R";
  const QByteArray cmapRef = QByteArray::number(font + (toUnicode.isEmpty() ? 3 : 4)) + " 0 R";
  objects << "<< /Type /Font /Subtype /Type0 /BaseFont /Fixture-Mincho /Encoding " +
                 (cmap.isEmpty() ? encoding : cmapRef) + " /DescendantFonts [" + ref + "]" +
                 (toUnicode.isEmpty() ? "" : " /ToUnicode " + QByteArray::number(font + 3) + " 0 R") + " >>";
  objects << "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Fixture-Mincho /CIDSystemInfo << /Registry (Adobe) "
             "/Ordering (" +
                 ordering + ") /Supplement 2 >> /FontDescriptor " + QByteArray::number(font + 2) +
                 " 0 R /DW 1000 /W [1 95 500] " + metrics + " >>";
  objects << "<< /Type /FontDescriptor /FontName /Fixture-Mincho /Flags 4 /FontBBox [0 -120 1000 880] /ItalicAngle 0 "
             "/Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 >>";
  if (!toUnicode.isEmpty())
    objects << pdffix::rawStream("",
                                 "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                                     toUnicode + "\nendcmap CMapName currentdict /CMap defineresource pop end end");
  if (!cmap.isEmpty())
    objects << pdffix::rawStream("/Type /CMap /CMapName /Fixture /CIDSystemInfo << /Registry (Adobe) /Ordering (" +
                                     ordering + ") /Supplement 2 >>",
                                 "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n" + cmap +
                                     "\nendcmap CMapName currentdict /CMap defineresource pop end end");
  return pdffix::rawPdf(objects);
}

QStringList cidWords(const QString& text) { return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts); }

// The title of a Japanese manual in Adobe-Japan1's CIDs: "日本語対応 IEEE 非公式 BIBTEX スタイル".
const QByteArray kJapaneseTitle =
    "<0CD40E8A07A00B3005200001002A00260026002600010D8707AC08DC00010023002A0023003500260039000103B503BB03A003E7>";

}  // namespace

TEST(PdfTextCid, FontsOfAdobesCollectionsWithoutTheirOwnMapReadThroughTheCollections) {
  struct CidCase {
    const char* what;
    QByteArray pdf;
    QString text;
    QStringList found;
  };
  const CidCase cases[] = {
      {"an Identity map over Adobe-Japan1",
       cidPages({"BT /F1 12 Tf 50 700 Td " + kJapaneseTitle + " Tj ET"}, "Japan1", "/Identity-H"),
       QStringLiteral("日本語対応 IEEE 非公式 BIBTEX スタイル"),
       {QStringLiteral("非公式"), QStringLiteral("IEEE 非公式 BIBTEX")}},
      {"a glyph variant, published as its letter and a variation selector, as the letter a reader types",
       cidPages({"BT /F1 12 Tf 50 700 Td <0BAE> Tj ET"}, "Japan1", "/Identity-H"),
       QStringLiteral("註"),
       {QStringLiteral("註")}},
      {"an Identity map over Adobe-GB1, drawn down the page",
       cidPages({"BT /F1 12 Tf 50 700 Td <11CF0ED3> Tj ET"}, "GB1", "/Identity-V"),
       QStringLiteral("中文"),
       {QStringLiteral("中文")}},
      {"a ToUnicode map that gives some codes: its own where it has them, the collection's elsewhere",
       cidPages({"BT /F1 12 Tf 50 700 Td <0023002A00230035> Tj ET"}, "Japan1", "/Identity-H",
                "1 beginbfchar <0023> <0062> endbfchar"),
       QStringLiteral("bIbT"),
       {}},
      {"codes that are the characters themselves, a surrogate pair as one",
       cidPages({"BT /F1 12 Tf 50 700 Td <65E5672C8A9E0020D840DC0B> Tj ET"}, "Japan1", "/UniJIS-UTF16-H"),
       QStringLiteral("日本語 𠀋"),
       {QStringLiteral("本語")}},
      {"Shift-JIS codes of a predefined map, of two bytes and of one",
       cidPages({"BT /F1 12 Tf 50 700 Td <93FA967B8CEA20504446> Tj ET"}, "Japan1", "/90ms-RKSJ-H"),
       QStringLiteral("日本語 PDF"),
       {QStringLiteral("日本語 PDF")}},
      {"a map of the document's own over a predefined one, its own entries first",
       cidPages({"BT /F1 12 Tf 50 700 Td <93FA967B41> Tj ET"}, "Japan1", {}, {},
                "/90ms-RKSJ-H usecmap\n1 begincidchar <967B> 1952 endcidchar\n1 begincidrange <41> <41> 35 "
                "endcidrange"),
       QStringLiteral("日語B"),
       {QStringLiteral("日語B")}},
      {"codes of a predefined map not known here read as nothing rather than as wrong letters",
       cidPages({"BT /F1 12 Tf 50 700 Td <E697A5E69CAC> Tj ET"}, "Japan1", "/UniJIS-UTF8-H"),
       QString(),
       {}},
      {"a font used again after a page without it",
       cidPages({"BT /F1 12 Tf 50 700 Td <0CD4> Tj ET", "", "BT /F1 12 Tf 50 700 Td <0E8A> Tj ET"}, "Japan1",
                "/Identity-H"),
       QStringLiteral("日\n\n本"),
       {QStringLiteral("本")}},
  };
  for (const CidCase& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.pdf);
    EXPECT_EQ(cidWords(extractor.text()), cidWords(c.text)) << extractor.text().toStdString();
    EXPECT_TRUE(extractor.readInPartNote().isEmpty());
    const pdf::TextFinder finder(extractor);
    for (const QString& phrase : c.found) EXPECT_EQ(finder.find(phrase).size(), 1) << phrase.toStdString();
  }
}

// One phrase through each collection's table and through each family of predefined maps of legacy
// codes: a table put in another's place reads other characters, or none.
TEST(PdfTextCid, EachCollectionAndEachFamilyOfLegacyCodesReadsThroughItsOwnTable) {
  struct TableCase {
    const char* ordering;
    const char* encoding;
    QByteArray codes;
    QString text;
  };
  const TableCase cases[] = {
      {"Japan1", "/Identity-H", "0CD40E8A07A0", QStringLiteral("日本語")},
      {"GB1", "/Identity-H", "08650E3811CF0ED3", QStringLiteral("简体中文")},
      {"CNS1", "/Identity-H", "143F1717029502D6", QStringLiteral("繁體中文")},
      {"Korea1", "/Identity-H", "0CE004B409AF", QStringLiteral("한국어")},
      {"KR", "/Identity-H", "0B130161075F", QStringLiteral("한국어")},
      // EUC of Japanese, simplified Chinese and Korean.
      {"Japan1", "/EUC-H", "C6FCCBDCB8EC", QStringLiteral("日本語")},
      {"GB1", "/GB-EUC-H", "BCF2CCE5", QStringLiteral("简体")},
      {"Korea1", "/KSC-EUC-H", "C7D1B1B9", QStringLiteral("한국")},
      // GBK with a character GB 2312 lacks, Big Five, and UHC with a syllable KS X 1001 lacks.
      {"GB1", "/GBK-EUC-H", "8147F377", QStringLiteral("丟體")},
      {"CNS1", "/ETen-B5-H", "C163C5E9", QStringLiteral("繁體")},
      {"Korea1", "/KSCms-UHC-H", "8C63B9E6", QStringLiteral("똠방")},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(std::string(c.ordering) + ' ' + c.encoding);
    const pdf::TextExtractor extractor(
        cidPages({"BT /F1 12 Tf 50 700 Td <" + c.codes + "> Tj ET"}, c.ordering, c.encoding));
    EXPECT_EQ(extractor.text(), c.text) << extractor.text().toStdString();
  }
}

TEST(PdfTextCid, ACollectionsCharactersHaveTheirBoxesOnThePage) {
  // Ten characters of a full em each at size 10 from x 50: each box a glyph's width, side by side.
  const pdf::TextExtractor extractor(
      cidPages({"BT /F1 10 Tf 50 700 Td <0CD40E8A07A00B3005200CD40E8A07A00B300520> Tj ET"}, "Japan1", "/Identity-H"));
  ASSERT_EQ(extractor.pageText(0), QStringLiteral("日本語対応日本語対応"));
  const QList<QRectF> boxes = extractor.characterBoxes(0);
  ASSERT_EQ(boxes.size(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(boxes[i].left(), 50 + 10 * i, 0.01) << i;
    EXPECT_NEAR(boxes[i].width(), 10, 0.01) << i;
  }
}

TEST(PdfTextCid, VerticalWritingReadsDownEachColumnAndTheColumnsRightToLeft) {
  // Columns of 12-point glyphs from y 700 down (142 in the page's top-left points): "日本語" at x 500,
  // "対応" at x 480.
  const QByteArray right = "BT /F1 12 Tf 500 700 Td <0CD40E8A07A0> Tj ET";
  const QByteArray left = "BT /F1 12 Tf 480 700 Td <0B300520> Tj ET";
  struct VerticalCase {
    const char* what;
    QByteArray pdf;
    QString text;
    // Each character's box: left, top, height (all a full em wide).
    QList<std::array<double, 3>> boxes;
  };
  const VerticalCase cases[] = {
      {"an Identity-V font, its columns drawn right to left",
       cidPages({right + " " + left}, "Japan1", "/Identity-V"),
       QStringLiteral("日本語\n対応"),
       {{494, 142, 12}, {494, 154, 12}, {494, 166, 12}, {}, {474, 142, 12}, {474, 154, 12}}},
      {"the lines of a block drawn left to right read the same",
       cidPages({"BT /F1 12 Tf 485 700 Td <0B300520> Tj ET " + right}, "Japan1", "/Identity-V"),
       QStringLiteral("日本語\n対応"),
       {{494, 142, 12}, {494, 154, 12}, {494, 166, 12}, {}, {479, 142, 12}, {479, 154, 12}}},
      {"a vertical CMap of the document's own, a kern of a TJ moving down the column",
       cidPages({"BT /F1 12 Tf 500 700 Td [<0CD4> 1000 <0E8A>] TJ ET"}, "Japan1", {}, {},
                "/WMode 1 def /Identity-V usecmap"),
       QStringLiteral("日 本"),
       {{494, 142, 12}, {494, 154, 12}, {494, 166, 12}}},
      {"glyphs of half an em down (W2), the others as far as the font says (DW2)",
       cidPages({"BT /F1 12 Tf 500 700 Td <002A0026002600260CD4> Tj ET"}, "Japan1", "/Identity-V", {}, {},
                "/DW2 [880 -1500] /W2 [38 [-500 250 880] 42 42 -500 250 880]"),
       QStringLiteral("IEEE日"),
       {{497, 142, 6}, {497, 148, 6}, {497, 154, 6}, {497, 160, 6}, {494, 166, 18}}},
  };
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.pdf);
    EXPECT_EQ(extractor.pageText(0), c.text);
    const QList<QRectF> boxes = extractor.characterBoxes(0);
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      if (c.text[i].isSpace()) continue;
      EXPECT_NEAR(boxes[i].left(), c.boxes[i][0], 0.01) << i;
      EXPECT_NEAR(boxes[i].top(), c.boxes[i][1], 0.01) << i;
      EXPECT_NEAR(boxes[i].height(), c.boxes[i][2], 0.01) << i;
      // As wide as the glyph across the column: half an em for the narrow ones of W.
      EXPECT_NEAR(boxes[i].width(), c.boxes[i][2] == 6 ? 6 : 12, 0.01) << i;
    }
    const pdf::TextFinder finder(extractor);
    EXPECT_EQ(finder.find(c.text.left(2)).size(), 1);
  }
}

// A page drawing `content` in Identity-H or Identity-V, with a ToUnicode map that gives each code of it its own
// UTF-16 unit, so that pdftotext reads it without its collections' data.
QByteArray selfMappedPage(const QByteArray& content, const QByteArray& encoding) {
  static const QRegularExpression hex(QStringLiteral("<([0-9A-F]+)>"));
  QList<QByteArray> codes;
  for (auto it = hex.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
    const QString run = it.next().captured(1);
    for (qsizetype i = 0; i + 4 <= run.size(); i += 4)
      if (!codes.contains(run.mid(i, 4).toLatin1())) codes << run.mid(i, 4).toLatin1();
  }
  QByteArray map = QByteArray::number(codes.size()) + " beginbfchar\n";
  for (const QByteArray& code : codes) map += "<" + code + "> <" + code + ">\n";
  return cidPages({content}, "Japan1", encoding, map + "endbfchar");
}

TEST(PdfTextCid, APhraseOfWritingWithoutSpacesIsFoundOverALineEndAsTyped) {
  // Lines of 12-point glyphs 16 points apart: "吾輩は猫である。名前は", "まだ無い。", "どこで", "IEEE".
  const QByteArray horizontal = selfMappedPage(
      "BT /F1 12 Tf 16 TL 50 700 Td <543E8F29306F732B30673042308B3002540D524D306F> Tj T* "
      "<307E3060712130443002> Tj T* <306930533067> Tj T* <0049004500450045> Tj ET",
      "/Identity-H");
  // "名前は" down a column at x 500, "まだ無い" down the next at x 480.
  const QByteArray vertical = selfMappedPage(
      "BT /F1 12 Tf 500 700 Td <540D524D306F> Tj ET BT /F1 12 Tf 480 700 Td <307E306071213044> Tj ET", "/Identity-V");
  // "대한민국이다" broken inside its word: Korean puts spaces between words, but breaks lines inside them too.
  const QByteArray korean =
      selfMappedPage("BT /F1 12 Tf 16 TL 50 700 Td <B300D55CBBFC> Tj T* <AD6DC774B2E4> Tj ET", "/Identity-H");
  // The text read keeps its line ends, as pdftotext gives them: a copy keeps the page's lines.
  const pdf::TextExtractor read(horizontal);
  EXPECT_EQ(read.pageText(0), QStringLiteral("吾輩は猫である。名前は\nまだ無い。\nどこで\nIEEE"));
  EXPECT_EQ(runPdfTool(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", "{}", "-"}, horizontal).trimmed(),
            read.pageText(0));
  const struct {
    const char* what;
    const QByteArray& pdf;
    QString phrase;
    // Matches, and the lines each covers.
    int found;
    int lines;
  } cases[] = {
      {"horizontal lines wrapped at the column's edge", horizontal, QStringLiteral("名前はまだ無い"), 1, 2},
      {"the same with a space typed at the line end", horizontal, QStringLiteral("名前は まだ無い"), 1, 2},
      {"punctuation ending a line", horizontal, QStringLiteral("無い。どこで"), 1, 2},
      {"Latin after a line end needs no space typed but keeps its own", horizontal, QStringLiteral("どこで IEEE"), 1,
       2},
      {"Latin after a line end is no part of the word before it", horizontal, QStringLiteral("どこでIEEE"), 0, 0},
      {"vertical columns", vertical, QStringLiteral("名前はまだ無い"), 1, 2},
      {"a Hangul word broken at a line end", korean, QStringLiteral("대한민국이다"), 1, 2},
      {"the same typed with a space", korean, QStringLiteral("대한민 국이다"), 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf::TextExtractor extractor(c.pdf);
    const QList<pdf::TextMatch> found = pdf::TextFinder(extractor).find(c.phrase);
    EXPECT_EQ(found.size(), c.found) << extractor.text().toStdString();
    for (const pdf::TextMatch& m : found) EXPECT_EQ(m.rectangles.size(), c.lines);
  }
}
