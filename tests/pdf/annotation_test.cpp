/*
 * Adds shape annotations and search highlights to small PDFs built in memory, then checks the
 * saved bytes from several sides: the annotation objects read back as JSON, qpdf's own check, and
 * rendered pixels. The shape tests save one sample page twice, with its annotations kept and
 * flattened, and compare the two. The highlight tests follow one path: a find check over the bytes
 * yields matches, the same outcome goes into the loaded document, and the matches are saved as
 * highlights. They also look at whether saving kept the input bytes as a prefix or wrote the file
 * anew. The last tests cover refusals, for permissions and for page numbers out of range.
 */
#include "pdf/document_check.h"
#include "pdf/encryption.h"
#include "pdf/loaded_document.h"
#include "pdf/page_flattener.h"
#include "pdf/shape_annotation.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Kind = pdf::ShapeAnnotation::Kind;

// Coordinates are in points from the page's top left, y growing downwards, so the tests expect
// them flipped in the PDF. The order counts: the highlight test takes at(0), the line, as its
// single earlier annotation.
QList<pdf::ShapeAnnotation> annotationSampleShapes() {
  auto shape = [](Kind kind, QColor color, QString text) {
    pdf::ShapeAnnotation a;
    a.kind = kind;
    a.color = color;
    a.border = 2;
    a.author = "Ines Kaplan";
    a.text = text;
    return a;
  };
  pdf::ShapeAnnotation line = shape(Kind::line, QColor(0, 0, 255), "Introduction");
  line.points = {{60, 710}, {187, 710}};
  pdf::ShapeAnnotation ellipse = shape(Kind::ellipse, QColor(255, 0, 0), "Page Number");
  ellipse.areas = {QRectF(QPointF(475, 771), QPointF(549, 815))};
  pdf::ShapeAnnotation rectangle = shape(Kind::rectangle, QColor(255, 170, 0), "Usage");
  rectangle.areas = {QRectF(QPointF(57, 250), QPointF(565, 349))};
  pdf::ShapeAnnotation polygon = shape(Kind::polygon, QColor(255, 0, 0), "Chapter 1 Conceptual Overview");
  // The last point repeats the first to close the outline. These seven points are expected back as
  // 14 numbers in /Vertices, so the closing point has to be kept.
  polygon.points = {{129, 356}, {486, 356}, {532, 333}, {486, 310}, {129, 310}, {83, 333}, {129, 356}};
  return {line, ellipse, rectangle, polygon};
}

// Returns the first annotation of the subtype. Where there is none, it records a failure and
// returns an empty object, so the caller's later checks go on against missing values instead of
// stopping the test.
QJsonObject annotationBySubtype(const QList<QJsonObject>& annots, const QString& subtype) {
  for (const QJsonObject& a : annots)
    if (a.value("/Subtype").toString() == subtype) return a;
  ADD_FAILURE() << "no " << subtype.toStdString();
  return {};
}

// A value that is not an array gives an empty list, which then differs from the numbers a test
// expects.
QList<double> annotationNumbers(const QJsonValue& v) {
  QList<double> out;
  for (const QJsonValue& n : v.toArray()) out << n.toDouble();
  return out;
}

class ShapeAnnotations : public ::testing::Test {
 protected:
  // Both variants start from the same text and shapes, so flattening is the only step that differs
  // between their bytes. Flattening has to follow the adding, as it works on the annotations the
  // page already has.
  QByteArray annotated(bool flatten) {
    pdf::LoadedDocument doc(pdffix::textPdf({"Introduction\nUsage\nChapter 1", "Second page"}));
    pdf::addShapeAnnotations(doc, 0, annotationSampleShapes());
    if (flatten) pdf::flattenPageAnnotations(doc, 0);
    return doc.save();
  }
};

TEST_F(ShapeAnnotations, KeepTheirKindsLooksAuthorsAndTextsOnTheFirstPage) {
  const QByteArray bytes = annotated(false);
  const QList<QJsonObject> annots = pdffix::objectsOfType(bytes, "/Annot");
  ASSERT_EQ(annots.size(), 4);
  for (const QJsonObject& a : annots) {
    EXPECT_EQ(a.value("/BS").toObject().value("/W").toDouble(), 2);
    // qpdf's JSON puts "u:" before a text string, while names such as /Line keep their slash; the
    // expected values here are written in that form.
    EXPECT_EQ(a.value("/T").toString(), "u:Ines Kaplan");
    EXPECT_TRUE(a.value("/AP").toObject().contains("/N"));
  }
  const QJsonObject line = annotationBySubtype(annots, "/Line");
  EXPECT_EQ(line.value("/Contents").toString(), "u:Introduction");
  // Colour channels go from 0..255 to 0..1: blue (0, 0, 255) becomes 0 0 1.
  EXPECT_EQ(annotationNumbers(line.value("/C")), (QList<double>{0, 0, 1}));
  // Top-left 710 on an 842-point page lies 132 points above the bottom edge.
  EXPECT_EQ(annotationNumbers(line.value("/L")), (QList<double>{60, 132, 187, 132}));
  EXPECT_EQ(line.value("/LE").toArray(), (QJsonArray{"/None", "/None"}));
  EXPECT_EQ(line.value("/IT").toString(), "/LineDimension");
  EXPECT_EQ(line.value("/CP").toString(), "/Inline");
  // toBool() gives false for a missing key as well, so this holds with /Cap false or with no /Cap.
  EXPECT_FALSE(line.value("/Cap").toBool());

  const QJsonObject ellipse = annotationBySubtype(annots, "/Circle");
  // The ellipse spans 771 to 815 from the top of an 842-point page: 842 - 815 = 27 is its lower
  // edge and 842 - 771 = 71 its upper one.
  EXPECT_EQ(annotationNumbers(ellipse.value("/Rect")), (QList<double>{475, 27, 549, 71}));
  EXPECT_EQ(annotationBySubtype(annots, "/Square").value("/Contents").toString(), "u:Usage");
  const QJsonObject polygon = annotationBySubtype(annots, "/Polygon");
  EXPECT_EQ(polygon.value("/Vertices").toArray().size(), 14);
  EXPECT_EQ(annotationNumbers(polygon.value("/C")), (QList<double>{1, 0, 0}));

  // Starting from -1 keeps a run that sets no exit code from passing as 0. qpdf --check exits with
  // 0 only without errors and warnings.
  int code = -1;
  runPdfTool("qpdf", {"--check", "{}"}, bytes, &code);
  EXPECT_EQ(code, 0);
}

TEST_F(ShapeAnnotations, FlattenedTheyLeaveTheAnnotationsAndLookTheSame) {
  const QByteArray kept = annotated(false);
  const QByteArray flat = annotated(true);
  EXPECT_TRUE(pdffix::objectsOfType(flat, "/Annot").isEmpty());
  const QImage before = pdffix::render(kept);
  const QImage after = pdffix::render(flat);
  // Equality alone would also hold if both files had lost the shapes, which is why the flattened
  // page is then compared with one that never had them.
  EXPECT_EQ(before, after);
  // The drawings are there: the rectangle's orange border is on the page.
  EXPECT_NE(after, pdffix::render(pdffix::textPdf({"Introduction\nUsage\nChapter 1", "Second page"})));
  int code = -1;
  runPdfTool("qpdf", {"--check", "{}"}, flat, &code);
  EXPECT_EQ(code, 0);
}

// How many annotations the pages name, through their /Annots arrays direct or not.
qsizetype highlightPagesName(const QByteArray& pdf) {
  // In qpdf's JSON version 2, "qpdf" is an array of a header and then the map of objects, hence
  // at(1). The keys of that map look like "obj:7 0 R".
  const QJsonObject objects =
      QJsonDocument::fromJson(runPdfTool("qpdf", {"--json=2", "--json-key=qpdf", "{}"}, pdf).toUtf8())
          .object()
          .value("qpdf")
          .toArray()
          .at(1)
          .toObject();
  qsizetype named = 0;
  for (const QJsonValue& object : objects) {
    // A stream's entry has "stream" in place of "value", so it reads as an empty object here and
    // the type test below passes over it.
    const QJsonObject page = object.toObject().value("value").toObject();
    if (page.value("/Type").toString() != "/Page") continue;
    const QJsonValue annots = page.value("/Annots");
    // An indirect /Annots is a string such as "7 0 R", looked up under "obj:7 0 R"; a direct one
    // is the array itself. A page without /Annots gives an empty array and adds 0.
    named += (annots.isString() ? objects.value("obj:" + annots.toString()).toObject().value("value") : annots)
                 .toArray()
                 .size();
  }
  return named;
}

// Every match gets a highlight that shows, beside what the page held, in a plain file (added after
// its bytes), one with annotations already, and an encrypted one (written whole).
TEST(PdfHighlights, MarkEveryMatchKeepingThePagesAnnotations) {
  // The search ignores case, so "usage" is found twice on page 0, once on page 1 and not at all on
  // page 2: the three matches expected below.
  const QByteArray plain = pdffix::textPdf({"Usage of usage\nNothing", "More usage", "None"});
  QByteArray annotated, encrypted;
  {
    pdf::LoadedDocument doc(plain);
    pdf::addShapeAnnotations(doc, 0, {annotationSampleShapes().at(0)});
    annotated = doc.save();
  }
  // Encrypted, its permissions allowing annotations.
  QTemporaryDir dir;
  // The user password is empty, so the file opens without one, and the owner password is a
  // different one. Annotating has to be allowed here, or the highlights would be refused.
  runPdfTool("qpdf", {"--encrypt", "", "owner-7", "256", "--modify=annotate", "--", "{}", dir.filePath("locked.pdf")},
             plain);
  QFile lockedFile(dir.filePath("locked.pdf"));
  ASSERT_TRUE(lockedFile.open(QIODevice::ReadOnly));
  encrypted = lockedFile.readAll();
  // The page objects inside object streams, found through a cross-reference stream.
  runPdfTool("qpdf", {"--object-streams=generate", "{}", dir.filePath("packed.pdf")}, annotated);
  QFile packedFile(dir.filePath("packed.pdf"));
  ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
  const QByteArray packed = packedFile.readAll();
  // Makes sure the file really has object streams; without them this case would only repeat the
  // annotated one.
  ASSERT_TRUE(packed.contains("/ObjStm"));
  const struct {
    const char* name;
    QByteArray bytes;
    int annotationsBefore;
    // True where the saved file must begin with the input's exact bytes, false where it is written
    // whole.
    bool appended;
  } cases[] = {{"plain", plain, 0, true},
               {"annotated", annotated, 1, true},
               {"object streams", packed, 1, true},
               {"encrypted", encrypted, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const pdf::DocumentCheck::Outcome checked =
        pdf::DocumentCheck::checkBytes(c.bytes, pdf::DocumentCheck::Use::find, {}, "usage");
    ASSERT_TRUE(checked.passed) << checked.refusal.toStdString();
    ASSERT_EQ(checked.matches.size(), 3);
    pdf::LoadedDocument doc(c.bytes, {}, checked);
    // Out of page order: page 0's matches are not side by side.
    QList<pdf::TextMatch> matches = checked.matches;
    // Moves the first match to the end: page 0, page 0, page 1 becomes page 0, page 1, page 0.
    // Saving must therefore gather a page's matches even when another page's lie between them.
    std::rotate(matches.begin(), matches.begin() + 1, matches.end());
    const QByteArray marked = pdf::savedWithHighlights(doc, matches, QColor(255, 235, 59), "usage");
    EXPECT_EQ(marked.startsWith(c.bytes), c.appended);
    int code = -1;
    runPdfTool("qpdf", {"--check", "{}"}, marked, &code);
    EXPECT_EQ(code, 0);
    const QList<QJsonObject> annotations = pdffix::objectsOfType(marked, "/Annot");
    // The earlier annotations must survive: the annotated file goes from 1 to 1 + 3 = 4.
    EXPECT_EQ(annotations.size(), c.annotationsBefore + 3);
    int highlights = 0;
    for (const QJsonObject& a : annotations) {
      if (a.value("/Subtype").toString() != "/Highlight") continue;
      ++highlights;
      // Eight numbers are the four corners of one quadrilateral, so each match is marked by a
      // single box.
      EXPECT_EQ(a.value("/QuadPoints").toArray().size(), 8);
      // The note is the text handed to savedWithHighlights, not the word as the page spells it:
      // the match on "Usage" carries "usage" too.
      EXPECT_EQ(a.value("/Contents").toString(), "u:usage");
    }
    EXPECT_EQ(highlights, 3);
    // An annotation object can be in the file without any page listing it, and would then not be
    // shown. Counting through the pages' /Annots catches that, where the object count above does
    // not.
    EXPECT_EQ(highlightPagesName(marked), c.annotationsBefore + 3) << "the pages name every one of them";
    // No highlight colour before marking, not even from the blue line in the annotated files, so
    // the pixels counted after it come from the highlights.
    EXPECT_EQ(pdffix::highlightPixels(pdffix::render(c.bytes, 0)), 0);
    EXPECT_GT(pdffix::highlightPixels(pdffix::render(marked, 0)), 100);
    EXPECT_GT(pdffix::highlightPixels(pdffix::render(marked, 1)), 50);
    EXPECT_EQ(pdffix::highlightPixels(pdffix::render(marked, 2)), 0);
  }
}

// A document whose page tree is `tree` (objects from 6 on; 2 is its root), every page drawing
// either "usage" (/Contents 4 0 R) or nothing (5 0 R) in Helvetica (3 0 R).
QByteArray highlightTree(const QList<QByteArray>& tree) {
  // The position in this list is the object's number, which the references rely on: tree[0]
  // becomes object 2, and tree[n] from n = 1 on becomes object 5 + n.
  return pdffix::rawPdf(QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R >>", tree.value(0),
                                          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                          pdffix::rawStream("", "BT /F1 12 Tf 50 700 Td (usage) Tj ET"),
                                          pdffix::rawStream("", "")} +
                        tree.mid(1));
}

// `more` replaces the default media box rather than adding to it. Passing {} leaves the page
// without a box of its own, so it takes those of its parents.
QByteArray highlightLeaf(int parent, bool usage, const QByteArray& more = " /MediaBox [0 0 595 842]") {
  return "<< /Type /Page /Parent " + QByteArray::number(parent) + " 0 R /Contents " + (usage ? "4" : "5") +
         " 0 R /Resources << /Font << /F1 3 0 R >> >>" + more + " >>";
}

// The highlights land on the pages of the matches, as the page shows them, however the page tree
// is shaped: nested with its boxes inherited, longer than qpdf is read through at once, or with a
// page listed twice (which qpdf lists as a page of its own).
TEST(PdfHighlights, LandOnTheirPagesWhateverShapeThePageTreeHas) {
  // The boxes on the root alone: the matches come in the crop box's own coordinates.
  const QList<QByteArray> nested{
      "<< /Type /Pages /Kids [6 0 R 9 0 R] /Count 3 /MediaBox [0 0 595 842] /CropBox [20 300 575 800] >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R] /Count 2 >>", highlightLeaf(6, false, {}),
      highlightLeaf(6, true, {}), highlightLeaf(2, true, {})};
  // Object 6 stands at positions 0 and 2 with the empty page 7 between them, so one page object
  // gives two matches, on pages 0 and 2.
  const QList<QByteArray> twice{"<< /Type /Pages /Kids [6 0 R 7 0 R 6 0 R] /Count 3 >>", highlightLeaf(2, true),
                                highlightLeaf(2, false)};
  // Past a stretch of 2,048 pages: the pages on either side of it, and the last.
  const QList<int> longUsage{0, 2047, 2048, 2099};
  // The first slot is held for the root node, whose /Kids can be written only once the loop has
  // gathered every page.
  QList<QByteArray> longTree{{}};
  QByteArray kids;
  for (int page = 0; page < 2100; ++page) {
    // The first leaf becomes object 6, so page 2099 is object 2105. A different offset here would
    // point /Kids at the wrong objects.
    kids += QByteArray::number(6 + page) + " 0 R ";
    longTree << highlightLeaf(2, longUsage.contains(page));
  }
  longTree[0] = "<< /Type /Pages /Kids [" + kids + "] /Count 2100 >>";
  const struct {
    const char* name;
    QByteArray bytes;
    QList<int> highlighted;
    int plain;      // a page left without
    bool appended;  // after the bytes as they were, rather than written whole
  } cases[] = {{"nested, the boxes inherited", highlightTree(nested), {1, 2}, 0, true},
               {"a page listed twice", highlightTree(twice), {0, 2}, 1, false},
               {"2,100 pages", highlightTree(longTree), longUsage, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const pdf::DocumentCheck::Outcome checked =
        pdf::DocumentCheck::checkBytes(c.bytes, pdf::DocumentCheck::Use::find, {}, "usage");
    ASSERT_TRUE(checked.passed) << checked.refusal.toStdString();
    // Each page with the word draws it once, so there are as many matches as highlighted pages.
    ASSERT_EQ(checked.matches.size(), c.highlighted.size());
    pdf::LoadedDocument doc(c.bytes, {}, checked);
    // In the nested tree the crop box starts at (20, 300), so the word at (50, 700) lies 30 points
    // from its left edge and 400 above its bottom one. The highlight has to take that origin into
    // account to cover the word in the page's coordinates.
    const QByteArray marked = pdf::savedWithHighlights(doc, checked.matches, QColor(255, 235, 59), "usage");
    EXPECT_EQ(marked.startsWith(c.bytes), c.appended);
    int code = -1;
    runPdfTool("qpdf", {"--check", "{}"}, marked, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pdffix::objectsOfType(marked, "/Annot").size(), c.highlighted.size());
    // Over the word, whose baseline starts at (50, 700): 142 points down the media box poppler draws.
    for (const int page : c.highlighted)
      EXPECT_GT(pdffix::highlightPixels(pdffix::render(marked, page), QRect(45, 127, 50, 25)), 50) << page;
    EXPECT_EQ(pdffix::highlightPixels(pdffix::render(marked, c.plain)), 0);
  }
}

// What decides is the password the document is opened with, not only the file: the same AES-256
// encryption refuses with the empty password and accepts with the owner's.
TEST(PdfHighlights, AnEncryptedFileWhosePermissionsForbidAnnotationsIsRefusedWithWhy) {
  const QByteArray plain = pdffix::textPdf({"Usage of usage"});
  const struct {
    const char* name;
    pdf::EncryptionKind kind;
    QString password;  // the one the document is opened with
    bool refused;
  } cases[] = {
      {"AES-256", pdf::EncryptionKind::aes_256, "", true},
      {"AES-256 revision 6", pdf::EncryptionKind::aes_256_r6, "", true},
      {"128-bit RC4", pdf::EncryptionKind::rc4_128, "", true},
      {"AES-256 opened with the owner password", pdf::EncryptionKind::aes_256, "owner-7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray encrypted;
    {
      pdf::LoadedDocument doc(plain);
      pdf::Encryption encryption;
      encryption.kind = c.kind;
      encryption.ownerPassword = "owner-7";
      // Printing is the one permission granted here. Changing annotations stays at its default,
      // which the refused cases show to be denied, and with no user password set the empty one
      // opens the file.
      encryption.allowPrint = true;
      encrypted = doc.save(encryption);
    }
    const pdf::DocumentCheck::Outcome checked =
        pdf::DocumentCheck::checkBytes(encrypted, pdf::DocumentCheck::Use::find, c.password, "usage");
    ASSERT_TRUE(checked.passed) << checked.refusal.toStdString();
    // The permissions do not stand in the way of searching: both matches are found even where
    // highlighting them is refused.
    ASSERT_EQ(checked.matches.size(), 2);
    pdf::LoadedDocument doc(encrypted, c.password, checked);
    // The owner password lifts the restriction, so both highlights are written; reading them back
    // from the result takes that password again.
    if (!c.refused) {
      EXPECT_EQ(pdffix::objectsOfType(pdf::savedWithHighlights(doc, checked.matches, Qt::yellow, "usage"), "/Annot",
                                      "owner-7")
                    .size(),
                2);
      continue;
    }
    // Caught by hand because the message is compared as well as the type. The failure after the
    // call reports a save that throws nothing, which would otherwise pass unnoticed.
    try {
      pdf::savedWithHighlights(doc, checked.matches, Qt::yellow, "usage");
      ADD_FAILURE() << "highlights were written";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(),
                   "Cannot add annotations to the PDF document: its permissions do not allow changing its annotations");
    }
    // The same permission holds back shapes, tried on the document that has just refused the
    // highlights.
    EXPECT_THROW(pdf::addShapeAnnotations(doc, 0, annotationSampleShapes()), std::runtime_error);
  }
}

TEST(PdfShapeAnnotations, AMissingPageIsAnError) {
  pdf::LoadedDocument doc(pdffix::textPdf({"One"}));
  // With one page, 0 is the only valid index: 1 is the first past the end and -1 lies before the
  // start. Both give std::out_of_range, which is not a std::runtime_error, so callers can tell it
  // from the permission refusal.
  EXPECT_THROW(pdf::addShapeAnnotations(doc, 1, annotationSampleShapes()), std::out_of_range);
  EXPECT_THROW(pdf::flattenPageAnnotations(doc, -1), std::out_of_range);
}

}  // namespace
