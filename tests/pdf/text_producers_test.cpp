#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QHash>
#include <QRegularExpression>

#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

// One page drawing `content` with the fonts /F1 (object 5) and what it needs after it.
QByteArray producerPage(const QByteArray& content, const QList<QByteArray>& fontObjects) {
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      pdffix::rawStream("", content)};
  return pdffix::rawPdf(objects + fontObjects);
}

QByteArray producerHelvetica(const QByteArray& encoding = "/WinAnsiEncoding") {
  return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding " + encoding + " >>";
}

// A Type 3 font whose codes from 1 up have the glyph names given, each drawing a box `widths`
// wide (in thousandths), with a ToUnicode map when one is given.
QList<QByteArray> producerType3(const QByteArray& differences, const QList<int>& widths,
                                const QByteArray& toUnicode = {}) {
  QByteArray procs, list;
  for (const QByteArray& name : differences.split(' '))
    if (name.startsWith('/')) procs += name + " 6 0 R ";
  for (const int w : widths) list += QByteArray::number(w) + ' ';
  QList<QByteArray> objects{
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
      "/CharProcs << " +
          procs + ">> /Encoding << /Type /Encoding /Differences [" + differences + "] >> /FirstChar 1 /LastChar " +
          QByteArray::number(widths.size()) + " /Widths [" + list + "] /Resources << >>" +
          (toUnicode.isEmpty() ? "" : " /ToUnicode 7 0 R") + " >>",
      pdffix::rawStream("", "0 0 0 0 400 700 d1 0 0 400 700 re f")};
  if (!toUnicode.isEmpty())
    objects << pdffix::rawStream("",
                                 "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "1 begincodespacerange <00> <FF> endcodespacerange\n" +
                                     toUnicode + "\nendcmap CMapName currentdict /CMap defineresource pop end end");
  return objects;
}

// Words as pdftotext and the reader both give them: ligatures as their letters, no direction marks.
QStringList producerWords(QString text) {
  for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'}) text.remove(QChar(mark));
  return text.normalized(QString::NormalizationForm_KC).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// Two columns of twelve lines drawn one after the other, with a gutter that a long word of the
// left column and a heading set out of the right one both run into.
QPair<QStringList, QStringList> producerCrossedGutter() {
  QStringList left, right;
  for (int i = 0; i < 12; ++i) {
    left << QStringLiteral("word%1 of the left column here").arg(i);
    right << QStringLiteral("text%1 in the right one there").arg(i);
  }
  left[5] = QStringLiteral("with one identifier_running_past_its_margin");
  right[6] = QStringLiteral("Afterwards:");
  return {left, right};
}

QByteArray producerCrossedGutterPage() {
  const auto [left, right] = producerCrossedGutter();
  QByteArray content = "BT /F1 10 Tf 50 700 Td 12 TL\n";
  for (const QString& line : left) content += "(" + line.toLatin1() + ") Tj T*\n";
  content += "ET BT /F1 10 Tf 260 700 Td 12 TL\n";
  for (const QString& line : right)
    content +=
        line.endsWith(':') ? "-20 0 Td (" + line.toLatin1() + ") Tj 20 0 Td T*\n" : "(" + line.toLatin1() + ") Tj T*\n";
  return producerPage(content + "ET", {producerHelvetica()});
}

// An index in two columns, each of two entries with leader dots drawn after their names, and a
// page number below in the middle of the gutter.
QByteArray producerIndexPage() {
  QByteArray content;
  for (const auto& [x, name] : {std::pair{50, "alpha"}, std::pair{320, "omega"}}) {
    content += "BT /F1 10 Tf " + QByteArray::number(x) + " 700 Td (" + name + " commands:) Tj ET\n";
    for (const auto& [y, entry, page] : {std::tuple{688, "first", "2"}, std::tuple{676, "second", "3"}}) {
      const QByteArray at = QByteArray::number(y) + " Td (";
      content += "BT /F1 10 Tf " + QByteArray::number(x + 10) + ' ' + at + "\\\\" + name + '_' + entry + ") Tj ET\n";
      content +=
          "BT /F1 10 Tf " + QByteArray::number(x + 110) + ' ' + at + QByteArray(". ").repeated(14) + page + ") Tj ET\n";
    }
  }
  return producerPage(content + "BT /F1 10 Tf 295 100 Td (7) Tj ET", {producerHelvetica()});
}

// Two paragraphs side by side, drawn one after the other, and a caption under both drawn last,
// as close below them as their lines stand, its long word across the gutter.
QStringList producerCaptionedLines() {
  QStringList left, right;
  for (const char* n : {"one", "two", "three", "four", "five", "six"}) {
    left << QStringLiteral("the %1 line of the first").arg(n);
    right << QStringLiteral("and %1 line of the second").arg(n);
  }
  return left + right + QStringList{QStringLiteral("Figure 1: both_paragraphs_set_side_by_side_as_here as set")};
}

QByteArray producerCaptionedPage() {
  const QStringList lines = producerCaptionedLines();
  QByteArray content;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray at = i < 6 ? "50 " : i < 12 ? "320 " : "100 ";
    content += "BT /F1 10 Tf " + at + QByteArray::number(700 - 12 * (i % 6) - (i == 12 ? 72 : 0)) + " Td (" +
               lines[i].toLatin1() + ") Tj ET\n";
  }
  return producerPage(content, {producerHelvetica()});
}

// A slide: a sidebar in small print drawn first at the right, then the slide's text, wider apart
// than a gutter but narrower than eight of the text's sizes.
QStringList producerSidebar() {
  return {"Goals and contents here", "What is syntax anyway", "Syntax of natural languages",
          "Syntax of programming ones"};
}
QStringList producerSlide() {
  return {"Which of the following rules", "are rules of syntax alone",    "and which of them say",
          "what programs mean when run",  "and which are rules of style", "that a compiler never checks",
          "but readers of it still want", "to see kept in every file"};
}

QByteArray producerSlidePage() {
  QByteArray content = "BT /F1 5 Tf 305 700 Td 6 TL\n";
  for (const QString& line : producerSidebar()) content += "(" + line.toLatin1() + ") Tj T*\n";
  content += "ET BT /F1 10 Tf 20 700 Td 12 TL\n";
  for (const QString& line : producerSlide()) content += "(" + line.toLatin1() + ") Tj T*\n";
  return producerPage(content + "ET", {producerHelvetica()});
}

// An index column whose leader dots end short of their page numbers, then a column beside it;
// the gutter between them is crossed by an overfull name and a heading set out, and is wider
// than the gap before the numbers.
QPair<QByteArray, QString> producerLeaderIndex() {
  QByteArray content = "BT /F1 10 Tf\n";
  QStringList words;
  for (int i = 0; i < 14; ++i) {
    const QByteArray y = QByteArray::number(700 - 12 * i);
    if (i == 7) {
      content += "1 0 0 1 50 " + y + " Tm (with_an_identifier_that_runs_on_and_on_past_its_margin) Tj\n";
      words << QStringLiteral("with_an_identifier_that_runs_on_and_on_past_its_margin");
      continue;
    }
    content += "1 0 0 1 50 " + y + " Tm (\\\\entry" + QByteArray::number(i) + ") Tj 1 0 0 1 120 " + y + " Tm (" +
               QByteArray(". ").repeated(20) + ") Tj 1 0 0 1 245 " + y + " Tm (" + QByteArray::number(10 + i) +
               ") Tj\n";
    words << QStringLiteral("\\entry%1 %2%3").arg(i).arg(QStringLiteral(". ").repeated(20)).arg(10 + i);
  }
  for (int i = 0; i < 14; ++i) {
    const QString text =
        i == 8 ? QStringLiteral("Afterwards:") : QStringLiteral("text%1 in the right one there").arg(i);
    content += "1 0 0 1 " + QByteArray(i == 8 ? "275 " : "300 ") + QByteArray::number(700 - 12 * i) + " Tm (" +
               text.toLatin1() + ") Tj\n";
    words << text;
  }
  return {producerPage(content + "ET", {producerHelvetica()}), words.join(' ')};
}

// Two small charts side by side under a heading across both, drawn one after the other: each a
// label over its axis, tick labels one to a row down it, a row of them across, and a caption. A
// gap inside the first chart, right of its axis's labels, stands left of the wider one between them.
QPair<QByteArray, QStringList> producerCharts() {
  QByteArray content = "BT /F1 10 Tf 50 770 Td (Two functions drawn side by side, each on a chart) Tj ET\n";
  QStringList words{QStringLiteral("Two functions drawn side by side, each on a chart")};
  for (const auto& [x0, caption] : {std::pair{50, "f(x) = x"}, std::pair{200, "g(x) = 2x"}}) {
    auto label = [&](int x, int y, const QByteArray& text) {
      content +=
          "BT /F1 5 Tf " + QByteArray::number(x0 + x) + ' ' + QByteArray::number(y) + " Td (" + text + ") Tj ET\n";
      words << QString::fromLatin1(text);
    };
    label(50, 740, "y");
    label(50, 728, "2");
    label(50, 716, "1");
    for (const auto& [x, tick] :
         {std::pair{5, "-2"}, std::pair{25, "-1"}, std::pair{65, "1"}, std::pair{85, "2"}, std::pair{100, "x"}})
      label(x, 704, tick);
    label(48, 692, "-1");
    label(48, 680, "-2");
    label(30, 665, caption);
  }
  return {producerPage(content, {producerHelvetica()}), words};
}

// Entries of a reference, each drawn whole in turn: its names in the margin, its text beside them,
// then the date it came in, small, in the margin beside the text's last line a little apart.
QPair<QByteArray, QStringList> producerMarginEntries() {
  QByteArray content;
  QStringList lines;
  for (int i = 0; i < 3; ++i) {
    const QByteArray n = QByteArray::number(i), y = QByteArray::number(700 - 70 * i);
    const QList<QByteArray> margin{"\\\\bitset_to_arabic" + n + ":N", "\\\\bitset_to_arabic" + n + ":c"};
    const QList<QByteArray> text{"\\\\bitset_to_arabic" + n + ":N var",
                                 "This leaves the value of bitset " + n + " as a number"};
    content += "BT /F1 9 Tf 40 " + y + " Td 11 TL (" + margin[0] + ") Tj T* (" + margin[1] + ") Tj ET\n";
    content += "BT /F1 10 Tf 170 " + y + " Td 12 TL (" + text[0] + ") Tj T* (" + text[1] + ") Tj ET\n";
    content += "BT /F1 5 Tf 60 " + QByteArray::number(700 - 70 * i - 30) + " Td (New: 2021-01-2" + n + ") Tj ET\n";
    content +=
        "BT /F1 10 Tf 170 " + QByteArray::number(700 - 70 * i - 30) + " Td (in the input stream, or zero) Tj ET\n";
    for (const QByteArray& line :
         margin + text + QList<QByteArray>{"New: 2021-01-2" + n, "in the input stream, or zero"})
      lines << QString::fromLatin1(line).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  }
  return {producerPage(content, {producerHelvetica()}), lines};
}

// A bar chart's labels, each of two lines, drawn before the bars' values far to their right, the
// values no wider than a glyph or two.
QByteArray producerBarLabelsPage() {
  QByteArray content = "BT /F1 10 Tf 12 TL\n";
  const char* labels[] = {"Normal", "Abnormal", "Normal", "Abnormal"};
  for (int i = 0; i < 4; ++i)
    content += "1 0 0 1 50 " + QByteArray::number(700 - 40 * i) + " Tm (" + labels[i] + ") Tj T* (cases) Tj\n";
  const QList<std::pair<int, const char*>> values{{400, "86.3"}, {380, "84.1"}, {340, "78"}, {310, "71.4"}};
  for (int i = 0; i < 4; ++i)
    content += "1 0 0 1 " + QByteArray::number(values[i].first) + ' ' + QByteArray::number(689 - 40 * i) + " Tm (" +
               values[i].second + ") Tj\n";
  return producerPage(content + "ET", {producerHelvetica()});
}

// A chart's marks in two groups, drawn one group after the other, above a row of numbers drawn in
// one go whose gaps are as wide as a gutter; a stretch between the groups stands blank down to it.
QByteArray producerChartTicksPage() {
  QByteArray content = "BT /F1 10 Tf\n";
  for (int i = 0; i < 10; ++i)
    content += "1 0 0 1 " + QByteArray::number(i < 4 ? 60 + 20 * i : 80 + 20 * i) + ' ' +
               QByteArray::number(700 - 10 * i) + " Tm (+) Tj\n";
  content += "1 0 0 1 50 600 Tm";
  for (int tick = 12; tick <= 34; tick += 2) content += " (" + QByteArray::number(tick) + ") Tj 20 0 Td";
  return producerPage(content + " ET", {producerHelvetica()});
}

// Cards in a row, drawn one after the other: each names itself in its top corner and again, drawn
// upside down, in its bottom one.
QByteArray producerCardsPage() {
  QByteArray content;
  const QList<std::pair<const char*, const char*>> cards{{"Queen", "hearts"}, {"King", "spades"}, {"Jack", "clubs"}};
  for (qsizetype i = 0; i < cards.size(); ++i) {
    const QByteArray x = QByteArray::number(50 + 150 * i), name = cards[i].first, suit = cards[i].second;
    content += "BT /F1 10 Tf 12 TL 1 0 0 1 " + x + " 700 Tm (" + name + ") Tj T* (" + suit + ") Tj ET\n";
    content += "BT /F1 10 Tf 12 TL -1 0 0 -1 " + QByteArray::number(50 + 150 * i + 100) + " 600 Tm (" + name +
               ") Tj T* (" + suit + ") Tj ET\n";
  }
  return producerPage(content, {producerHelvetica()});
}

// A justified line as Apache FOP draws it: its words in Times, which states no widths, in one go
// with a gap left for a word in Courier, drawn after it at its own place, and the rest after that.
QByteArray producerInlineWordPage() {
  const QByteArray line =
      "[(The ) -380.4 (FTP ) -380.4 (client ) -380.4 (can ) -380.4 (be ) -380.4 (started ) -380.4 "
      "(and ) -380.4 (stopped ) -380.4 (dynamically ) -380.4 (in ) -380.4 (runtime ) -380.4 (by ) "
      "-380.4 (calling ) -380.4 (the ) -380.4 ()] TJ";
  return pdffix::rawPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
       "/F2 6 0 R >> >> >>",
       pdffix::rawStream("", "BT /F1 10 Tf 1 0 0 1 50 700 Tm " + line +
                                 " /F2 10 Tf 1 0 0 1 426.558 700 Tm [(ftp)] TJ /F1 10 Tf 1 0 0 1 444.558 700 Tm "
                                 "[( ) -380.4 (application ) -380.4 (API)] TJ ET"),
       "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"});
}

// A small table drawn row by row, its columns a few glyphs wide, and a note beside it drawn after.
QByteArray producerTableNotePage() {
  QByteArray content = "BT /F1 10 Tf\n";
  const QList<std::pair<const char*, const char*>> rows{
      {"2015", "28.3"}, {"1998", "28.3"}, {"2010", "28.1"}, {"2014", "27.9"}};
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QByteArray y = QByteArray::number(700 - 12 * i);
    content +=
        "1 0 0 1 50 " + y + " Tm (" + rows[i].first + ") Tj 1 0 0 1 80 " + y + " Tm (" + rows[i].second + ") Tj\n";
  }
  content += "1 0 0 1 200 694 Tm 12 TL (Mean of the) Tj T* (readings per year) Tj";
  return producerPage(content + " ET", {producerHelvetica()});
}

// A line of Hebrew drawn glyph by glyph from the right, as typed, its words 3 points apart and the
// numbers between its stretches 9 (each stretch wider than a column): a Type 3 font of boxes 5
// points wide whose codes map to the line's characters.
QString producerRightToLeftLine() {
  return QStringLiteral("אבג דהו זחט יכל מנס 1 עפצ קרש תאב גדה וזח 2 טיכ למנ סעפ צקר שתא");
}

QByteArray producerRightToLeftPage() {
  const QString line = producerRightToLeftLine();
  QString letters;
  QByteArray content = "BT /F1 10 Tf\n", toUnicode;
  double x = 520;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == u' ') {
      x -= line[i - 1].isDigit() || line[i + 1].isDigit() ? 9 : 3;
      continue;
    }
    if (!letters.contains(c)) {
      letters += c;
      toUnicode += QByteArray("<%1> <%2> ")
                       .replace("%1", QByteArray::number(letters.size(), 16).rightJustified(2, '0'))
                       .replace("%2", QByteArray::number(c.unicode(), 16).rightJustified(4, '0'));
    }
    x -= 5;
    content += "1 0 0 1 " + QByteArray::number(x) + " 700 Tm <" +
               QByteArray::number(letters.indexOf(c) + 1, 16).rightJustified(2, '0') + "> Tj\n";
  }
  QByteArray names;
  for (qsizetype i = 1; i <= letters.size(); ++i) names += " /g" + QByteArray::number(i);
  return producerPage(content + "ET",
                      producerType3("1" + names, QList<int>(letters.size(), 500),
                                    QByteArray::number(letters.size()) + " beginbfchar " + toUnicode + "endbfchar"));
}

// Two columns of running text drawn row by row (a line of the left one, then the same line of the
// right one), and a table under them drawn row by row too.
QStringList producerRowWiseLeft() {
  return {"The pump in the north wing runs every", "night from ten until the tanks are full",
          "and the one in the south wing by day", "when the meters show that the level",
          "has fallen below the mark on the wall."};
}
QStringList producerRowWiseRight() {
  return {"Meter readings are taken once a month", "by the caretaker who writes them into",
          "the log kept in the boiler room beside", "the door and sends a copy of the page",
          "to the office at the end of a quarter."};
}
QList<QStringList> producerRowWiseTable() {
  return {{"Meter", "Reading", "Date"}, {"A-12", "1204", "May"}, {"B-7", "988", "June"}, {"C-3", "1530", "July"}};
}

QByteArray producerRowWisePage() {
  QByteArray content;
  for (qsizetype i = 0; i < producerRowWiseLeft().size(); ++i) {
    const QByteArray y = QByteArray::number(700 - 12 * i);
    content += "BT /F1 10 Tf 50 " + y + " Td (" + producerRowWiseLeft()[i].toLatin1() + ") Tj ET\n";
    content += "BT /F1 10 Tf 300 " + y + " Td (" + producerRowWiseRight()[i].toLatin1() + ") Tj ET\n";
  }
  for (qsizetype i = 0; i < producerRowWiseTable().size(); ++i)
    for (qsizetype j = 0; j < 3; ++j)
      content += "BT /F1 10 Tf " + QByteArray::number(50 + 150 * j) + ' ' + QByteArray::number(600 - 14 * i) + " Td (" +
                 producerRowWiseTable()[i][j].toLatin1() + ") Tj ET\n";
  return producerPage(content, {producerHelvetica()});
}

// A paragraph and its Japanese translation beside it, drawn row by row as a parallel-text page
// draws them, over a list of sections across both: all in one font of Adobe-Japan1 whose CIDs 1 to
// 95 are ASCII half an em wide, its ideographs and kana a full em.
QStringList producerParallelEnglish() {
  return {"The boiler in the east wing is checked", "every morning by the caretaker who notes",
          "the pressure and the water level in the", "log and calls the office when either of",
          "them stands outside the marks on a dial."};
}
QStringList producerParallelJapanese() {
  const QString glyphs = QStringLiteral("日本語対応非公式スタイル");
  QStringList lines;
  for (int i = 0; i < 5; ++i) {
    QString line;
    for (int k = 0; k < 20; ++k) line += glyphs[(3 * i + k) % glyphs.size()];
    lines << line;
  }
  return lines;
}
QByteArray producerParallelCids(const QString& text) {
  static const QHash<QChar, int> kanji{{u'日', 0x0CD4}, {u'本', 0x0E8A}, {u'語', 0x07A0}, {u'対', 0x0B30},
                                       {u'応', 0x0520}, {u'非', 0x0D87}, {u'公', 0x07AC}, {u'式', 0x08DC},
                                       {u'ス', 0x03B5}, {u'タ', 0x03BB}, {u'イ', 0x03A0}, {u'ル', 0x03E7}};
  QByteArray hex;
  for (const QChar c : text) hex += QByteArray::number(kanji.value(c, c.unicode() - 31), 16).rightJustified(4, '0');
  return '<' + hex + '>';
}
QByteArray producerParallelPage() {
  QByteArray content;
  for (qsizetype i = 0; i < 5; ++i) {
    const QByteArray y = QByteArray::number(700 - 14 * i);
    content += "BT /F1 10 Tf 50 " + y + " Td " + producerParallelCids(producerParallelEnglish()[i]) + " Tj ET\n";
    content += "BT /F1 10 Tf 300 " + y + " Td " + producerParallelCids(producerParallelJapanese()[i]) + " Tj ET\n";
  }
  for (int i = 0; i < 3; ++i) {
    const QByteArray y = QByteArray::number(600 - 14 * i);
    content += "BT /F1 10 Tf 50 " + y + " Td " +
               producerParallelCids(QStringLiteral("Part %1 of the guide").arg(i + 1)) + " Tj ET\n";
    content += "BT /F1 10 Tf 300 " + y + " Td " + producerParallelCids(QStringLiteral("日本語")) + " Tj ET\n";
  }
  return producerPage(content, {"<< /Type /Font /Subtype /Type0 /BaseFont /Fixture-Mincho /Encoding /Identity-H "
                                "/DescendantFonts [6 0 R] >>",
                                "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Fixture-Mincho /CIDSystemInfo "
                                "<< /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /FontDescriptor 7 0 R "
                                "/DW 1000 /W [1 95 500] >>",
                                "<< /Type /FontDescriptor /FontName /Fixture-Mincho /Flags 4 /FontBBox [0 -120 1000 "
                                "880] /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 >>"});
}

// A table of numbers in ten columns, drawn row by row, its rows full of words like a paragraph's.
QList<QStringList> producerNumberTable() {
  QList<QStringList> rows{{"Date", "BS(1)", "BS(2)", "BS(3)", "I(1)", "I(2)", "BP(s)", "BP(d)", "Weight", "Pulse"}};
  for (int r = 0; r < 8; ++r) {
    rows.append({QStringLiteral("2015/02/%1").arg(18 + r)});
    for (int c = 1; c < 10; ++c) rows.back().append(QString::number(100 + 37 * r + 11 * c));
  }
  return rows;
}

QByteArray producerNumberTablePage() {
  QByteArray content;
  for (qsizetype r = 0; r < producerNumberTable().size(); ++r)
    for (qsizetype c = 0; c < 10; ++c)
      content += "BT /F1 9 Tf " + QByteArray::number(50 + 50 * c + (c > 0 ? 14 : 0)) + ' ' +
                 QByteArray::number(700 - 11 * r) + " Td (" + producerNumberTable()[r][c].toLatin1() + ") Tj ET\n";
  return producerPage(content, {producerHelvetica()});
}

QString producerRowWiseWords() {
  QStringList table;
  for (const QStringList& row : producerRowWiseTable()) table += row;
  return (producerRowWiseLeft() + producerRowWiseRight() + table).join(' ');
}

// A Type 3 font of the letters a to z drawn in pixels a hundred high, its matrix upside down, as
// a writer of bitmap fonts draws them: the text matrix scales them down and turns them back.
QList<QByteArray> producerPixelType3() {
  QByteArray names, widths;
  for (char c = 'a'; c <= 'z'; ++c) {
    names += QByteArray("/") + c + ' ';
    widths += "54 ";
  }
  return {"<< /Type /Font /Subtype /Type3 /FontBBox [0 -25 60 75] /FontMatrix [1 0 0 -1 0 0] /CharProcs << " +
              names.replace(" ", " 6 0 R ") + ">> /Encoding << /Type /Encoding /Differences [97 " + names +
              "] >> /FirstChar 97 /LastChar 122 /Widths [" + widths + "] /Resources << >> >>",
          pdffix::rawStream("", "54 0 0 -75 50 25 d1 0 -75 50 100 re f")};
}

// A table of two rows drawn column by column: the heading column's two cells, then the values of
// the top row, then those of the bottom one; the bottom row's middle is drawn first.
QByteArray producerColumnWiseTablePage() {
  QByteArray content = "BT /F1 10 Tf 1 0 0 1 60 700 Tm (x) Tj 1 0 0 1 50 680 Tm (value) Tj\n";
  for (const auto& [x, text] : QList<std::pair<int, const char*>>{{110, "low"}, {150, "mid"}, {190, "high"}})
    content += "1 0 0 1 " + QByteArray::number(x) + " 700 Tm (" + text + ") Tj\n";
  for (const auto& [x, text] : QList<std::pair<int, const char*>>{{130, "+"}, {170, "0"}})
    content += "1 0 0 1 " + QByteArray::number(x) + " 680 Tm (" + text + ") Tj\n";
  return producerPage(content + "ET", {producerHelvetica()});
}

// A table whose heading rows are drawn row by row over a row of cells drawn each whole, one after
// the other, their text wrapped in three lines and a gutter of little more than an em between them.
QList<QStringList> producerWrappedCells() {
  return {{"fonts, line breaks and", "headings of the parts", "of a short paper"},
          {"numbered lists, tables", "and formulas, page", "footers and notes"},
          {"captions of figures,", "indexes, glossaries", "and bibliography"}};
}

QByteArray producerWrappedCellsPage() {
  QByteArray content = "BT /F1 10 Tf\n";
  const QList<QList<const char*>> heading{{"Short papers and notes", "Articles", "Long books"}, {"yes", "yes", "no"}};
  for (qsizetype r = 0; r < heading.size(); ++r)
    for (qsizetype c = 0; c < 3; ++c)
      content += "1 0 0 1 " + QByteArray::number(50 + 112 * c) + ' ' + QByteArray::number(700 - 14 * r) + " Tm (" +
                 heading[r][c] + ") Tj\n";
  for (qsizetype c = 0; c < 3; ++c)
    for (qsizetype l = 0; l < 3; ++l)
      content += "1 0 0 1 " + QByteArray::number(50 + 112 * c) + ' ' + QByteArray::number(660 - 12 * l) + " Tm (" +
                 producerWrappedCells()[c][l].toLatin1() + ") Tj\n";
  return producerPage(content + "ET", {producerHelvetica()});
}

struct ProducerCase {
  const char* what;
  QByteArray pdf;
  // The page's words as they read, and whether pdftotext -raw reads the same.
  QString words;
  bool popplerReads;
  QStringList found;
  QStringList notFound;
};

// The page reads as the case's words, finds its phrases and not the others.
void producerExpect(const ProducerCase& c) {
  SCOPED_TRACE(c.what);
  const pdf::TextExtractor extractor(c.pdf);
  EXPECT_EQ(producerWords(extractor.text()), producerWords(c.words)) << extractor.text().toStdString();
  const QStringList poppler = producerWords(runPdfTool("pdftotext", {"-raw", "{}", "-"}, c.pdf));
  if (c.popplerReads) {
    EXPECT_EQ(poppler, producerWords(c.words));
  }
  const pdf::TextFinder finder(extractor);
  for (const QString& phrase : c.found) EXPECT_EQ(finder.find(phrase).size(), 1) << phrase.toStdString();
  for (const QString& phrase : c.notFound) EXPECT_TRUE(finder.find(phrase).isEmpty()) << phrase.toStdString();
}

TEST(PdfTextProducers, PagesOfOtherWritersReadAsTheirGlyphsMean) {
  const ProducerCase cases[] = {
      {"glyph names over a base encoding; a name nothing reads keeps the base's letter",
       producerPage("BT /F1 12 Tf 50 700 Td (caf\\200 su\\201\\202xes \\203quoted\\204 \\205begin\\206document\\207 "
                    "Stra\\210e A\\211) Tj ET",
                    {producerHelvetica("<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [65 /foo 128 "
                                       "/eacute /f_f /i.sc /quotedblleft /quotedblright /backslash /braceleft "
                                       "/braceright /germandbls /uni00410042] >>")}),
       QStringLiteral("café suffixes “quoted” \\begin{document} Straße AAB"),
       true,
       {QStringLiteral("café"), QStringLiteral("suffixes"), QStringLiteral("\\begin{document}")},
       {}},
      {"glyph names without a base encoding",
       producerPage("BT /F1 12 Tf 50 700 Td [<010203> -400 <0405>] TJ ET",
                    {producerHelvetica("<< /Type /Encoding /Differences [1 /T /h /e /uni0063 /a_f_eacute] >>")}),
       QStringLiteral("The café"),
       true,
       {QStringLiteral("the café")},
       {}},
      {"an embedded font's own encoding",
       producerPage(
           "BT /F1 12 Tf 50 700 Td (ABCD FE) Tj ET",
           {"<< /Type /Font /Subtype /Type1 /BaseFont /Fixture /FirstChar 32 /LastChar 70 /Widths [250 " +
                QByteArray("500 ").repeated(38) + "] /FontDescriptor 6 0 R >>",
            "<< /Type /FontDescriptor /FontName /Fixture /Flags 32 /FontBBox [0 0 500 700] /ItalicAngle 0 "
            "/Ascent 700 /Descent -200 /CapHeight 700 /StemV 80 /FontFile 7 0 R >>",
            pdffix::type1Program(
                {{32, "space"}, {65, "c"}, {66, "a"}, {67, "f"}, {68, "eacute"}, {69, "germandbls"}, {70, "fi"}})}),
       QStringLiteral("café fiß"),
       true,
       {QStringLiteral("café")},
       {}},
      {"a Type 3 font's numbered names",
       producerPage("BT /F1 12 Tf 50 700 Td <01020341> Tj ET",
                    producerType3("1 /a49 /a50 /c105 /g3", {600, 600, 600, 600})),
       QStringLiteral("12iA"),
       true,
       {QStringLiteral("12ia")},
       {}},
      {"an accent drawn over its letter",
       producerPage("BT /F1 12 Tf 50 700 Td [<01> -111 <02> 444 <03040506>] TJ ET",
                    {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 1 /LastChar 6 /Widths [833 333 "
                     "556 278 333 556] /Encoding << /Type /Encoding /Differences [1 /M /acute /e /t /r /o] >> >>"}),
       QStringLiteral("Métro"),
       true,
       {QStringLiteral("métro")},
       {}},
      {"a space a kern takes back",
       producerPage("BT /F1 12 Tf 50 700 Td [(keeps) ( ) 278 (ake and more)] TJ ET", {producerHelvetica()}),
       QStringLiteral("keepsake and more"),
       true,
       {QStringLiteral("keepsake")},
       {}},
      {"a mark drawn before its base",
       producerPage("BT /F1 20 Tf 50 700 Td [<03> -250 <02> 250 <01>] TJ ET",
                    producerType3("1 /g1 /g2 /g3", {500, 0, 500},
                                  "3 beginbfchar <01> <0641> <02> <0650> <03> <0649> endbfchar")),
       QStringLiteral("فِى"),
       false,
       {QStringLiteral("فِى")},
       {}},
      {"a mark drawn before its base at the edge it shares with the letter before",
       producerPage("BT /F1 20 Tf 50 700 Td <030201> Tj ET",
                    producerType3("1 /g1 /g2 /g3", {500, 0, 500},
                                  "3 beginbfchar <01> <0641> <02> <0650> <03> <0649> endbfchar")),
       QStringLiteral("فِى"),
       false,
       {QStringLiteral("فِى")},
       {}},
      {"a mark drawn after its base at the edge it shares with the letter after",
       producerPage("BT /F1 20 Tf 50 700 Td <010203> Tj ET",
                    producerType3("1 /g1 /g2 /g3", {500, 0, 500},
                                  "3 beginbfchar <01> <0065> <02> <0301> <03> <0078> endbfchar")),
       QStringLiteral("éx"),
       true,
       {QStringLiteral("éx")},
       {}},
      {"a digit drawn without advance before the sign it stands on, as TeX draws \\neq",
       producerPage("BT /F1 20 Tf 50 700 Td [<01> -500 <0203> -500 <04>] TJ ET",
                    producerType3("1 /g1 /g2 /g3 /g4", {500, 0, 500, 500},
                                  "4 beginbfchar <01> <0078> <02> <0036> <03> <003D> <04> <0079> endbfchar")),
       QStringLiteral("x 6= y"),
       true,
       {QStringLiteral("x 6= y")},
       {}},
      {"small words beside a large letter",
       producerPage("BT /F1 40 Tf 50 700 Td (A) Tj /F1 8 Tf 40 0 Td [(LATIN) -300 (CAPITAL) -300 (LETTER) -300 (A)] "
                    "TJ ET",
                    {producerHelvetica()}),
       QStringLiteral("A LATIN CAPITAL LETTER A"),
       true,
       {QStringLiteral("capital letter")},
       {QStringLiteral("latincapital")}},
      {"a watermark's large letter over lines of text",
       producerPage("BT /F1 120 Tf 300 694 Td (D) Tj ET BT /F1 10 Tf 50 700 Td (The first line of text) Tj 0 -12 Td "
                    "(and the second one) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("D The first line of text and the second one"),
       true,
       {QStringLiteral("line of text"), QStringLiteral("the second one")},
       {}},
      {"two columns",
       producerPage("BT /F1 12 Tf 50 700 Td (The pump in the basement) Tj 0 -16 Td (runs every night) Tj ET "
                    "BT /F1 12 Tf 320 700 Td (Meter readings are taken) Tj 0 -16 Td (once a month) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("The pump in the basement runs every night Meter readings are taken once a month"),
       true,
       {QStringLiteral("the basement runs"), QStringLiteral("night meter")},
       {QStringLiteral("basement Meter"), QStringLiteral("night once")}},
      {"an operand left before an operator by one a writer made up",
       producerPage("BT /F1 12 Tf 50 700 Td (Words before it) Tj ET 1 0 0 1 100 600 cm special<</Key 1>> 1 0 0 1 -100 "
                    "-600 cm BT /F1 12 Tf 50 680 Td (and the words after it) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("Words before it and the words after it"),
       true,
       {QStringLiteral("the words after it")},
       {}},
      {"two columns of a short index above a page number in their gutter",
       producerIndexPage(),
       QStringLiteral("alpha commands: \\alpha_first ") + QStringLiteral(". ").repeated(14) +
           QStringLiteral("2 \\alpha_second ") + QStringLiteral(". ").repeated(14) +
           QStringLiteral("3 omega commands: \\omega_first ") + QStringLiteral(". ").repeated(14) +
           QStringLiteral("2 \\omega_second ") + QStringLiteral(". ").repeated(14) + QStringLiteral("3 7"),
       true,
       {QStringLiteral("\\omega_first . ."), QStringLiteral("\\alpha_second . .")},
       {QStringLiteral("omega_first \\omega_second")}},
      {"a caption across the gutter under two paragraphs side by side",
       producerCaptionedPage(),
       producerCaptionedLines().join(' '),
       true,
       {QStringLiteral("of the first the two"), QStringLiteral("second Figure 1: both")},
       {QStringLiteral("first and two"), QStringLiteral("the first Figure")}},
      {"a sidebar in small print beside a slide's text",
       producerSlidePage(),
       (producerSidebar() + producerSlide()).join(' '),
       true,
       {QStringLiteral("following rules are rules"), QStringLiteral("contents here What")},
       {QStringLiteral("rules Goals"), QStringLiteral("alone Syntax")}},
      {"a note in the margin, narrower than a column, drawn after the text beside it",
       producerPage("BT /F1 10 Tf 100 700 Td 12 TL (The body of the page runs on here) Tj T* (and its second line "
                    "goes on) Tj T* (while the third one ends it) Tj ET BT /F1 8 Tf 30 688 Td 12 TL (Margin) Tj T* "
                    "(note here) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("The body of the page runs on here and its second line goes on while the third one ends it "
                      "Margin note here"),
       true,
       {QStringLiteral("runs on here and its"), QStringLiteral("ends it Margin note")},
       {QStringLiteral("Margin and"), QStringLiteral("note here while")}},
      {"an index whose leader dots stop short of the numbers, beside a column across a crossed gutter",
       producerLeaderIndex().first,
       producerLeaderIndex().second,
       true,
       {QStringLiteral(". . 10 \\entry1"), QStringLiteral("23 text0 in")},
       {QStringLiteral("10 text0")}},
      {"two columns whose gutter a long word and a heading run into",
       producerCrossedGutterPage(),
       (producerCrossedGutter().first + producerCrossedGutter().second).join(' '),
       true,
       {QStringLiteral("word11 of the"), QStringLiteral("Afterwards: text7")},
       {QStringLiteral("column here text1"), QStringLiteral("margin text5"), QStringLiteral("column here Afterwards")}},
      {"two charts side by side, each with its labels, under a heading across both",
       producerCharts().first,
       producerCharts().second.join(' '),
       true,
       {QStringLiteral("f(x) = x y 2 1 -2")},
       {QStringLiteral("y y"), QStringLiteral("2 2")}},
      {"entries each with its names in the margin and a date there beside its last line",
       producerMarginEntries().first,
       producerMarginEntries().second.join(' '),
       true,
       {QStringLiteral("or zero \\bitset_to_arabic1:N \\bitset_to_arabic1:c")},
       {QStringLiteral("\\bitset_to_arabic1:c \\bitset_to_arabic2:N")}},
      {"a chart's labels drawn before values narrower than two glyphs beside them",
       producerBarLabelsPage(),
       QStringLiteral("Normal cases Abnormal cases Normal cases Abnormal cases 86.3 84.1 78 71.4"),
       true,
       {QStringLiteral("Abnormal cases 86.3 84.1 78")},
       {QStringLiteral("cases 78"), QStringLiteral("cases 84.1")}},
      {"a row of numbers drawn in one go under two groups of marks",
       producerChartTicksPage(),
       QStringLiteral("+ + + + + + + + + + 12 14 16 18 20 22 24 26 28 30 32 34"),
       true,
       {QStringLiteral("20 22 24 26")},
       {}},
      {"cards in a row, each with its name drawn upside down in a corner",
       producerCardsPage(),
       QStringLiteral("Queen hearts Queen hearts King spades King spades Jack clubs Jack clubs"),
       true,
       {QStringLiteral("hearts Queen hearts King")},
       {QStringLiteral("clubs Queen")}},
      {"a right-to-left line drawn from the right with wide gaps between its stretches",
       producerRightToLeftPage(),
       producerRightToLeftLine(),
       false,
       {QStringLiteral("מנס 1 עפצ"), QStringLiteral("וזח 2 טיכ")},
       {}},
      {"two columns of running text drawn row by row above a table drawn so too",
       producerRowWisePage(),
       producerRowWiseWords(),
       false,
       {QStringLiteral("in the north"), QStringLiteral("on the wall. Meter readings"),
        QStringLiteral("a quarter. Meter Reading Date A-12 1204 May")},
       {QStringLiteral("full by the"), QStringLiteral("every Meter")}},
      {"a paragraph and its Japanese translation beside it drawn row by row, over a list across both",
       producerParallelPage(),
       (producerParallelEnglish() + producerParallelJapanese() +
        QStringList{"Part 1 of the guide 日本語", "Part 2 of the guide 日本語", "Part 3 of the guide 日本語"})
           .join(' '),
       false,
       {QStringLiteral("who notes the pressure"), QStringLiteral("on a dial. ") + producerParallelJapanese()[0].left(3),
        producerParallelJapanese()[0].right(2) + u' ' + producerParallelJapanese()[1].left(2)},
       {QStringLiteral("checked ") + producerParallelJapanese()[0].left(2)}},
      {"a table of numbers in ten columns drawn row by row",
       producerNumberTablePage(),
       [] {
         QStringList words;
         for (const QStringList& row : producerNumberTable()) words += row;
         return words.join(' ');
       }(),
       true,
       {QStringLiteral("Weight Pulse 2015/02/18"), QStringLiteral("199 2015/02/19")},
       {}},
      {"a justified line drawn in one go around a word in another font drawn after it at its own place",
       producerInlineWordPage(),
       QStringLiteral(
           "The FTP client can be started and stopped dynamically in runtime by calling the ftp application API"),
       true,
       {QStringLiteral("by calling the ftp application API")},
       {}},
      {"a small table drawn row by row beside a note drawn after it",
       producerTableNotePage(),
       QStringLiteral("2015 28.3 1998 28.3 2010 28.1 2014 27.9 Mean of the readings per year"),
       true,
       {QStringLiteral("28.3 1998"), QStringLiteral("27.9 Mean of")},
       {QStringLiteral("28.3 Mean")}},
      {"a logo with its middle letter drawn mirrored, in a line",
       producerPage("BT /F1 10 Tf 100 700 Td (The X) Tj ET q -1 0 0 1 133.35 0 cm BT /F1 10 Tf 0 700 Td (E) Tj ET Q "
                    "BT /F1 10 Tf 133.35 700 Td (Index sets the parameters) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("The XEIndex sets the parameters"),
       true,
       {QStringLiteral("The XEIndex sets")},
       {}},
      {"a Type 3 font in pixels, its words kerned apart by a fraction of a pixel",
       producerPage(
           "BT /F1 1 Tf 0.12 0 0 -0.12 100 700 Tm [(no)-3000(de)-26000(and)-26000(is)-26000(corresp)-3000(onds)]"
           " TJ 0 113 Td [(the)-26000(next)-26000(line)] TJ ET",
           producerPixelType3()),
       QStringLiteral("node and is corresponds the next line"),
       true,
       {QStringLiteral("node and is corresponds")},
       {}},
      {"a line drawn with its shadow, the same glyphs again half a point aside",
       producerPage(
           "BT /F1 10 Tf 100.5 699.5 Td (The shadow of all) Tj ET BT /F1 10 Tf 100 700 Td (The shadow of all) Tj"
           " ET BT /F1 10 Tf 100 688 Td (but this one) Tj ET",
           {producerHelvetica()}),
       QStringLiteral("The shadow of all but this one"),
       false,
       {QStringLiteral("shadow of all but")},
       {}},
      {"a footnote's mark raised by more than two fifths of the line's size",
       producerPage("BT /F1 9 Tf 100 700 Td (This file shows how to use it) Tj 0 -11 Td (with its translation on the "
                    "facing page) Tj /F1 6 Tf 3.8 Ts (1) Tj /F1 9 Tf 0 Ts (.) Tj 0 -11 Td (As you can see) Tj ET",
                    {producerHelvetica()}),
       QStringLiteral("This file shows how to use it with its translation on the facing page1. As you can see"),
       false,
       {QStringLiteral("use it with its"), QStringLiteral("facing page1. As")},
       {}},
  };
  for (const ProducerCase& c : cases) producerExpect(c);
}

TEST(PdfTextProducers, TablesReadRowAfterRowAndCellByCell) {
  const ProducerCase cases[] = {
      {"a table of two rows drawn column by column, the bottom row's middle first",
       producerColumnWiseTablePage(),
       QStringLiteral("x low mid high value + 0"),
       false,
       {QStringLiteral("high value +")},
       {}},
      {"a row of cells with wrapped lines drawn cell by cell under heading rows drawn row by row",
       producerWrappedCellsPage(),
       QStringLiteral("Short papers and notes Articles Long books yes yes no ") + producerWrappedCells()[0].join(' ') +
           u' ' + producerWrappedCells()[1].join(' ') + u' ' + producerWrappedCells()[2].join(' '),
       true,
       {producerWrappedCells()[0].join(' '), producerWrappedCells()[2].join(' ')},
       {}},
  };
  for (const ProducerCase& c : cases) producerExpect(c);
}

TEST(PdfTextProducers, ALineDrawnInPartsFarApartStaysOneLine) {
  // A table's heading row, each heading drawn on its own, far apart: one line, not columns.
  const pdf::TextExtractor extractor(producerPage(
      "BT /F1 10 Tf 50 700 Td (Name) Tj ET BT /F1 10 Tf 200 700 Td (Value) Tj ET BT /F1 10 Tf 350 700 Td (Unit) Tj ET",
      {producerHelvetica()}));
  EXPECT_EQ(extractor.text().trimmed(), QStringLiteral("Name Value Unit"));
}

}  // namespace
