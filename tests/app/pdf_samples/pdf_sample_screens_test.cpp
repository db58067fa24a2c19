/*
 * Builds the sample PDFs in memory and reads them back with command-line PDF tools, then drives
 * the screens that offer them. The helpers run qpdf and turn its JSON into objects that can be
 * followed by reference, from the trailer to the catalog and on to attachments or link
 * annotations. The document tests check extracted text, fonts, metadata and structure against
 * fixed values. The screen tests get views by key, click their buttons and look at the saved file,
 * the layout or the dialog. The screen test that opens files shares a fake opener through the
 * global container, so it has to register it before the click and remove it at the end.
 */
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "grab_path.h"
#include "pdf_tool.h"
#include "platform/fake_file_opener.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "../samples/sample_view_harness.h"
#include "sample_list.h"
#include "samples/pdf/header_and_footer.h"
#include "samples/pdf/invoice_document.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "task_outcome.h"

namespace {

// The code starts at -1, so a run that never sets it does not pass. qpdf exits with 3 when it has
// only warnings, so a file that draws warnings fails here as well.
bool pdfIsClean(const QByteArray& bytes) {
  int code = -1;
  runPdfTool(QStringLiteral("qpdf"), {"--check", "{}"}, bytes, &code);
  return code == 0;
}

// Output that is not valid JSON becomes an empty object. Lookups in it then give empty values, and
// the tests fail on their expectations instead of crashing.
QJsonObject qpdfJson(const QByteArray& bytes) {
  return QJsonDocument::fromJson(runPdfTool(QStringLiteral("qpdf"), {"--json", "{}"}, bytes).toUtf8()).object();
}

// The objects of qpdf's JSON: "obj:N 0 R" and "trailer" to their values.
QJsonObject pdfObjects(const QJsonObject& json) { return json["qpdf"].toArray().at(1).toObject(); }

// The value of the object a reference ("3 0 R") names.
QJsonObject pdfObject(const QJsonObject& objects, const QJsonValue& reference) {
  // "3 0 R" becomes the key "obj:3 0 R". An unknown reference, or a value that is not a string,
  // ends as an empty object. Stream objects keep their dictionary under "stream" instead of
  // "value", so they come back empty from here too.
  return objects[QStringLiteral("obj:") + reference.toString()].toObject()["value"].toObject();
}

QList<QByteArray> pdfSampleImages() {
  QList<QByteArray> images;
  for (int i = 1; i <= 5; ++i) images << readSampleAsset(QStringLiteral("images/pdf/image%1.jpg").arg(i));
  return images;
}

}  // namespace

TEST(InvoiceSample, ShowsTheTotalsTheDateAndUsesStandardFontsOnly) {
  const QByteArray bytes = makeInvoicePdf(pdf::Conformance::None);
  EXPECT_TRUE(pdfIsClean(bytes));
  // -layout keeps the words of a table row on one line, and "-" sends the text to standard output
  // instead of a file.
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"-layout", "{}", "-"}, bytes);
  for (const QString& expected :
       {QStringLiteral("$1474.84"), QStringLiteral("19.0"), QStringLiteral("Grand Total"), QStringLiteral("1474.84"),
        QStringLiteral("Mountain Bike Socks,M"),
        QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), "MMMM d, yyyy")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  // pdffonts prints a heading and a line of dashes before its rows, which mid(2) drops.
  const QStringList fonts =
      runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).split('\n', Qt::SkipEmptyParts).mid(2);
  // Without this an empty list would skip the loop below and pass with no font checked.
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& line : fonts) EXPECT_TRUE(line.startsWith(QStringLiteral("Helvetica"))) << line.toStdString();
  EXPECT_EQ(invoiceDecimalText(19), QStringLiteral("19.0"));
  EXPECT_EQ(invoiceDecimalText(9.5), QStringLiteral("9.5"));
}

TEST(ConformanceSample, EachLevelIsTaggedEmbedsItsFontsAndOnlyA3CarriesTheFile) {
  const QByteArray roboto = readSampleAsset(QStringLiteral("assets/fonts/Roboto-Regular.ttf"));
  // The part is the number the metadata has to state for the level, and it also selects the checks
  // that hold for one level only.
  const struct {
    pdf::Conformance level;
    int part;
  } levels[] = {{pdf::Conformance::A1B, 1}, {pdf::Conformance::A2B, 2}, {pdf::Conformance::A3B, 3}};
  for (const auto& c : levels) {
    SCOPED_TRACE(c.part);
    const QByteArray bytes = makeInvoicePdf(c.level, roboto);
    EXPECT_TRUE(pdfIsClean(bytes));
    EXPECT_TRUE(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).contains(QStringLiteral("$1474.84")));
    const QStringList fonts =
        runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    // The three columns say that the font is embedded, is a subset and has a map to Unicode. One
    // "no" among them breaks the match.
    for (const QString& line : fonts)
      EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << line.toStdString();
    const QString meta = runPdfTool(QStringLiteral("pdfinfo"), {"-meta", "{}"}, bytes);
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>%1</pdfaid:part>").arg(c.part)));
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
    // An XMP packet opens with a byte order mark as the value of its begin attribute, so the mark
    // has to survive the decoding of the tool's output.
    EXPECT_TRUE(meta.startsWith(QStringLiteral("<?xpacket begin=\"\uFEFF\"")));
    // The information dictionary says what the packet says.
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, bytes);
    // Takes what follows "Producer:" up to the end of that line, so "Producer:
    // Foo\nCreationDate: ..." gives "Foo".
    const QString producer = info.section(QStringLiteral("Producer:"), 1).section('\n', 0, 0).trimmed();
    EXPECT_FALSE(producer.isEmpty());
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdf:Producer>%1</pdf:Producer>").arg(producer)));

    const QJsonObject objects = pdfObjects(qpdfJson(bytes));
    const QJsonObject trailer = objects["trailer"].toObject()["value"].toObject();
    // PDF/A requires a file identifier in the trailer and forbids encryption.
    EXPECT_TRUE(trailer.contains("/ID"));
    EXPECT_FALSE(trailer.contains("/Encrypt"));
    const QJsonObject catalog = pdfObject(objects, trailer["/Root"]);
    // Stops here if the array is missing, because the next step reads its first element.
    ASSERT_TRUE(catalog["/OutputIntents"].isArray());
    const QJsonObject intent = pdfObject(objects, catalog["/OutputIntents"].toArray().at(0));
    EXPECT_EQ(intent["/S"].toString(), "/GTS_PDFA1");
    EXPECT_TRUE(catalog.contains("/Metadata"));
    const QString all = QString::fromUtf8(QJsonDocument(objects).toJson());
    // PDF/A-1 does not allow transparency. The quotes around /SMask keep longer names that start
    // the same from matching. The opacity pattern finds 0 as well as 0.5, while an opacity of 1
    // passes. It relies on the space that the indented JSON puts after the colon.
    if (c.part == 1) {
      EXPECT_FALSE(all.contains("\"/SMask\""));
      EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("\"/(CA|ca)\": 0"))));
    }
    const QString attached = runPdfTool(QStringLiteral("pdfdetach"), {"-list", "{}"}, bytes);
    if (c.part == 3) {
      EXPECT_TRUE(attached.startsWith(QStringLiteral("1 embedded files"))) << attached.toStdString();
      EXPECT_TRUE(catalog["/AF"].isArray());
      const QJsonObject spec = pdfObject(objects, catalog["/AF"].toArray().at(0));
      for (const char* key : {"/UF", "/Desc", "/AFRelationship", "/EF"}) EXPECT_TRUE(spec.contains(key)) << key;
      // Both names are the file's own, as a reader lists it.
      EXPECT_TRUE(spec["/UF"].toString().endsWith(QStringLiteral(".txt"))) << spec["/UF"].toString().toStdString();
      EXPECT_EQ(spec["/F"].toString(), spec["/UF"].toString());
      // qpdf's JSON marks text strings with "u:", which mid(2) cuts off: "u:name.txt" is looked up
      // in the listing as "name.txt".
      EXPECT_TRUE(attached.contains(spec["/UF"].toString().mid(2))) << attached.toStdString();
      // /EF holds a reference to the embedded stream. Its dictionary is reached by hand, since
      // pdfObject only looks under "value".
      const QString file = spec["/EF"].toObject()["/F"].toString();
      const QJsonObject stream = objects["obj:" + file].toObject()["stream"].toObject()["dict"].toObject();
      EXPECT_EQ(stream["/Subtype"].toString(), "/application/txt") << all.toStdString().substr(0, 3000);
    } else {
      EXPECT_TRUE(attached.startsWith(QStringLiteral("0 embedded files"))) << attached.toStdString();
    }
  }
}

TEST(HeaderAndFooterSample, PagesFooterOutlineAndLinksMatchTheContents) {
  const QByteArray bytes = makeHeaderAndFooterPdf(pdfSampleImages());
  EXPECT_TRUE(pdfIsClean(bytes));
  // pdftotext ends a page with a form feed, so eight pages split into nine parts with an empty
  // last one. The check below accepts eight or nine parts, but no text in the ninth.
  const QStringList pages = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).split('\f');
  ASSERT_GE(pages.size(), 8);
  EXPECT_TRUE(pages.size() == 8 || (pages.size() == 9 && pages[8].trimmed().isEmpty()));
  for (int i = 0; i < 8; ++i) {
    const bool footer = pages[i].contains(QStringLiteral("Page %1 of 8").arg(i + 1));
    // The first two pages carry no footer, yet they count: index 2 is the first with one and reads
    // "Page 3 of 8".
    EXPECT_EQ(footer, i >= 2) << "page " << i + 1;
  }

  // The outline: three top-level entries, the chapter's five children, each on its printed page.
  const QJsonObject json = qpdfJson(bytes);
  const QJsonArray outlines = json["outlines"].toArray();
  ASSERT_EQ(outlines.size(), 3);
  const QMap<QString, int> printed = {{"Introduction", 4},
                                      {"The PDF Standard", 4},
                                      {"Chapter 1 Conceptual Overview", 4},
                                      {"Header", 6},
                                      {"Body", 6},
                                      {"Cross-Reference Table", 7},
                                      {"Trailer", 7},
                                      {"Summary", 8}};
  QStringList seen;
  // Visits an entry before its children, so seen ends up in reading order. It is a std::function
  // because the lambda has to call itself by name.
  std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
    for (const QJsonValue& v : items) {
      const QJsonObject o = v.toObject();
      seen << o["title"].toString().remove(QStringLiteral("u:"));
      // A title that is not in the map gives 0 here. The comparison of the whole list after the
      // walk is what catches an unknown, missing or misplaced title.
      EXPECT_EQ(o["destpageposfrom1"].toInt(), printed.value(seen.last())) << seen.last().toStdString();
      walk(o["kids"].toArray());
    }
  };
  walk(outlines);
  EXPECT_EQ(seen, (QStringList{"Introduction", "The PDF Standard", "Chapter 1 Conceptual Overview", "Header", "Body",
                               "Cross-Reference Table", "Trailer", "Summary"}));
  EXPECT_EQ(outlines[2].toObject()["kids"].toArray().size(), 5);

  // Each contents link lies over its entry's words on page 3.
  const QJsonObject objects = pdfObjects(json);
  const QJsonArray annotations =
      pdfObject(objects, json["pages"].toArray().at(2).toObject()["object"])["/Annots"].toArray();
  ASSERT_EQ(annotations.size(), 8);
  const QList<PdfWord> words = pdfWords(bytes);
  // Links are paired with titles by index, so they have to come in the order of the outline
  // entries.
  const QStringList titles = seen;
  for (int i = 0; i < annotations.size(); ++i) {
    const QJsonArray rect = pdfObject(objects, annotations[i])["/Rect"].toArray();
    // PDF measures y from the bottom of the page, the words from the top, hence the flip by the
    // page height of 842. A rectangle with bottom 700 and top 720 becomes y0 = 122 and y1 = 142.
    const double x0 = rect[0].toDouble(), y0 = 842 - rect[3].toDouble(), x1 = rect[2].toDouble(),
                 y1 = 842 - rect[1].toDouble();
    // Only the first word is looked for, as the words come singly: "Chapter 1 Conceptual Overview"
    // is found by "Chapter". The small margins below allow for rounding.
    const QString first = titles[i].section(' ', 0, 0);
    bool covered = false;
    for (const PdfWord& w : words)
      if (w.page == 3 && w.text == first && w.xMin >= x0 - 0.5 && w.xMax <= x1 + 0.5 && w.yMin >= y0 - 1 &&
          w.yMax <= y1 + 1)
        covered = true;
    EXPECT_TRUE(covered) << titles[i].toStdString();
  }
}

TEST(HeaderAndFooterSample, ContentsDotsStopAt470) {
  // The space after the title stays even when no dots follow it.
  EXPECT_EQ(contentsEntryText(QStringLiteral("Long"), 450, true), QStringLiteral("Long "));
  EXPECT_EQ(contentsEntryText(QStringLiteral("Long"), 430, false), QStringLiteral("Long "));
  // 449.6 rounds to 450: 450 + 20 is not below 470.
  EXPECT_EQ(contentsEntryText(QStringLiteral("Long"), 449.6, true), QStringLiteral("Long "));
  // 446 + 20 = 466 is below 470, so this entry does get dots.
  EXPECT_EQ(contentsEntryText(QStringLiteral("Near"), 446, true), QStringLiteral("Near .."));
}

TEST(PdfSampleScreens, ReachedThroughTheRegistryAndTheButtonSavesAndOpens) {
  // Declared before the override, so the directory is removed only after the override that uses
  // its path has gone.
  QTemporaryDir root;
  platform::FoldersOverride folders(root.path());
  auto opener = std::make_shared<platform::FakeFileOpener>();
  // Registered under the interface type, which is how code asking the container for a FileOpener
  // gets the fake.
  reactive::Container::instance().put<platform::FileOpener>(opener);
  const struct {
    const char* key;
    const char* file;
  } cases[] = {
      {"invoice", "Invoice.pdf"}, {"conformance", "ConformancePDF.pdf"}, {"header_and_footer", "HeaderAndFooter.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto view = madeSample(QString::fromLatin1(c.key));
    ASSERT_TRUE(view);
    view->resize(900, 500);
    view->show();
    const QImage shot = view->grab().toImage();
    shot.save(grabPath(QStringLiteral("pdf_sample_%1").arg(QString::fromLatin1(c.key))));
    QPushButton* button = nullptr;
    for (QPushButton* b : view->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Generate PDF")) button = b;
    ASSERT_NE(button, nullptr);
    // The same opener serves all three cases and its list keeps growing, so a new entry is told by
    // the count and not by the list being filled.
    const int before = int(opener->opened.size());
    button->click();
    // The file may be opened after click() has returned, so this waits for the new entry before
    // reading its path.
    ASSERT_TRUE(waitUntil([&] { return opener->opened.size() > before; }));
    QFile file(opener->opened.last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(opener->opened.last().endsWith(QString::fromLatin1(c.file)));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Kept beside the grabs for a look.
    QFile kept(QStringLiteral(VELTRANE_GRAB_DIR "/") + QString::fromLatin1(c.file));
    // A copy that cannot be written is passed over, since the test does not depend on it.
    if (kept.open(QIODevice::WriteOnly)) kept.write(bytes);
    EXPECT_TRUE(pdfIsClean(bytes));
  }
  // The container outlives this test, so the fake must not stay in it for the tests that follow.
  reactive::Container::instance().remove<platform::FileOpener>(true);
}

TEST(PdfSampleScreens, ChoicesStandInARowOnlyAbove800Pixels) {
  auto view = madeSample(QStringLiteral("conformance"));
  ASSERT_TRUE(view);
  view->show();
  // The two widths lie on either side of the limit: 800 still stacks the choices and 801 puts them
  // in a row.
  for (const int width : {800, 801}) {
    view->resize(width, 600);
    QCoreApplication::processEvents();
    // Looked up anew after the events have run, because a rebuild can replace the buttons and
    // leave earlier pointers dangling.
    const auto radios = view->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    // Equal heights on the screen mean that the first two buttons stand side by side.
    const bool row = radios[0]->mapToGlobal(QPoint()).y() == radios[1]->mapToGlobal(QPoint()).y();
    EXPECT_EQ(row, width > 800) << width;
  }
  // Choosing a level keeps it across the rebuild.
  view->findChildren<QRadioButton*>()[2]->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(view->findChildren<QRadioButton*>()[2]->isChecked());
}

TEST(PdfSampleScreens, TheResultDialogShowsItsTextAndCloses) {
  PdfResultDialog dialog(QStringLiteral("Extracted text"), QStringLiteral("Line one\nLine two"));
  // show() returns at once, where exec() would block the test until the dialog was closed.
  dialog.show();
  EXPECT_TRUE(dialog.isModal());
  QStringList texts;
  for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Extracted text")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Line one\nLine two")));
  QPushButton* close = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Close")) close = b;
  ASSERT_TRUE(close);
  close->click();
  EXPECT_FALSE(dialog.isVisible());
}
