/*
 * Checks the PDF samples at two levels. The first tests call the functions that make the documents
 * and let qpdf and the poppler tools judge the bytes, so that the project's writer is not measured
 * by its own reader alone. The screen tests then show a sample, press its buttons and read the
 * file handed to a fake opener or the text of a result dialog. Opening a PDF there first runs a
 * checker program, which some tests replace with a script through the container. The last tests
 * follow text in several scripts through writing, extraction and search.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "../samples/sample_view_harness.h"
#include "checker_script.h"
#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "grab_path.h"
#include "pdf/form_data.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "pdf/page_flattener.h"
#include "pdf/signature_appearance.h"
#include "pdf/pkcs12_certificate.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "pdf_tool.h"
#include "platform/fake_file_opener.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "sample_list.h"
#include "samples/pdf/annotations.h"
#include "samples/pdf/certificate.h"
#include "samples/pdf/digital_signature.h"
#include "samples/pdf/encryption.h"
#include "samples/pdf/find_text.h"
#include "samples/pdf/form.h"
#include "samples/pdf/import_and_export_form_data.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/signing_identity.h"
#include "samples/pdf/text_extraction.h"
#include "task_outcome.h"

namespace {

QByteArray docSampleAsset(const QString& name) { return readSampleAsset(QStringLiteral("assets/pdf/") + name); }

// Takes exit code 0 alone as a pass. qpdf exits with 3 when it has mere warnings, so a document
// that draws a warning fails here too. The code starts at -1, so a run that sets none counts as a
// failure.
bool docSampleClean(const QByteArray& bytes, const QString& password = {}) {
  int code = -1;
  QStringList args{"--check", "{}"};
  // Goes in at index 1, between --check and the {} that stands for the input file.
  if (!password.isEmpty()) args.insert(1, "--password=" + password);
  runPdfTool(QStringLiteral("qpdf"), args, bytes, &code);
  return code == 0;
}

// The dictionaries of qpdf's JSON whose /Type or /Subtype is `type`.
QList<QJsonObject> docSampleObjects(const QByteArray& bytes, const QString& type) {
  // Reads qpdf's JSON, version 2. Text that does not parse gives an empty object and so an empty
  // list, which looks the same as a document without such dictionaries.
  const QJsonObject json =
      QJsonDocument::fromJson(runPdfTool(QStringLiteral("qpdf"), {"--json=2", "--json-key=qpdf", "{}"}, bytes).toUtf8())
          .object();
  QList<QJsonObject> found;
  // The "qpdf" entry is an array of two: a header, then the map from object names to objects.
  const QJsonObject objects = json["qpdf"].toArray().at(1).toObject();
  for (const QJsonValue& v : objects) {
    const QJsonObject o = v.toObject();
    // A stream keeps its dictionary one level down, under stream and dict, while other objects
    // have it directly under value. An object that is no dictionary gives an empty one and matches
    // nothing. Dictionaries written inline inside another object are not counted.
    const QJsonObject dict = o.contains("stream") ? o["stream"].toObject()["dict"].toObject() : o["value"].toObject();
    if (dict["/Type"].toString() == type || dict["/Subtype"].toString() == type) found << dict;
  }
  return found;
}

QStringList docSampleWords(const QString& text) {
  // NFKC takes compatibility forms apart, so that an fi ligature in one extraction equals the two
  // letters in another. A run of blanks or line breaks counts as one separator, which leaves line
  // layout out of the comparison.
  return text.normalized(QString::NormalizationForm_KC).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// Draws page 1 at 60 dpi, so a page 842 points wide becomes about 842 / 72 * 60 = 702 pixels wide.
// The picture is loaded before the temporary directory goes, and is null if the tool wrote none.
QImage docSampleRender(const QByteArray& bytes) {
  QTemporaryDir dir;
  // With -singlefile pdftoppm leaves the page number out of the name, which makes the result
  // page.png.
  runPdfTool(QStringLiteral("pdftoppm"),
             {"-png", "-r", "60", "-singlefile", "-f", "1", "-l", "1", "{}", dir.filePath("page")}, bytes);
  return QImage(dir.filePath("page.png"));
}

// The lambda runs on the first call and its bytes are kept for the rest of the process, so the
// signing tests share one identity. If it could not be made, the array is empty.
const QByteArray& docSampleIdentity() {
  static const QByteArray identity = [] {
    const auto outcome = run(sampleSigningIdentity(signPdfCertificatePassword));
    return outcome.value.value_or(QByteArray());
  }();
  return identity;
}

}  // namespace

TEST(AnnotationsSample, FourAnnotationsOrNoneWhenFlattenedAndTheSameLook) {
  const QByteArray kept = makeAnnotationsPdf(docSampleAsset("annotation_template.pdf"), false);
  const QByteArray flat = makeAnnotationsPdf(docSampleAsset("annotation_template.pdf"), true);
  EXPECT_TRUE(docSampleClean(kept));
  EXPECT_TRUE(docSampleClean(flat));
  const QList<QJsonObject> annotations = docSampleObjects(kept, "/Annot");
  ASSERT_EQ(annotations.size(), 4);
  QStringList kinds;
  for (const QJsonObject& a : annotations) {
    kinds << a["/Subtype"].toString();
    EXPECT_TRUE(a.contains("/AP"));
    EXPECT_EQ(a["/BS"].toObject()["/W"].toDouble(), 2);
    // qpdf writes a text string with the prefix u: in its JSON, so the prefix belongs to the
    // expected value.
    EXPECT_EQ(a["/T"].toString(), "u:Ines Kaplan");
  }
  // Sorted because the order of the objects in the file need not be the order in which the
  // annotations were drawn.
  kinds.sort();
  EXPECT_EQ(kinds, (QStringList{"/Circle", "/Line", "/Polygon", "/Square"}));
  EXPECT_TRUE(docSampleObjects(flat, "/Annot").isEmpty());
  const QImage before = docSampleRender(kept);
  ASSERT_FALSE(before.isNull());
  // Compares pixel by pixel: flattening may move the appearances into the page but may not change
  // what is seen.
  EXPECT_EQ(before, docSampleRender(flat));
  before.save(grabPath(QStringLiteral("pdf_annotations_render")));
}

TEST(TextExtractionSample, ExtractsTheWordsPdftotextReadsInReadingOrder) {
  const QByteArray bytes = docSampleAsset(textExtractionTemplate);
  // With -raw pdftotext gives the words in the order of the page's content stream instead of
  // rebuilding a layout. That is the order the extractor is held to.
  const QString raw = runPdfTool(QStringLiteral("pdftotext"), {"-raw", "{}", "-"}, bytes);
  EXPECT_EQ(docSampleWords(pdf::TextExtractor(bytes).text()), docSampleWords(raw));
  EXPECT_GE(pdf::TextExtractor(bytes).pageCount(), 3);
}

TEST(FindTextSample, HighlightsEveryOccurrencePdftotextSees) {
  const QByteArray bytes = docSampleAsset(textExtractionTemplate);
  const FoundTextPdf found = makeFindTextPdf(bytes, QStringLiteral("PDF"));
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  // The search ignores case: "PDF" must be counted wherever pdftotext shows "pdf" in capitals or
  // small letters.
  EXPECT_EQ(found.matches, text.count(QStringLiteral("pdf"), Qt::CaseInsensitive));
  // A floor for the count, since two readers that both found nothing would agree as well.
  EXPECT_GT(found.matches, 20);
  // One highlight annotation belongs to one match, so their number must be the number of matches.
  EXPECT_EQ(docSampleObjects(found.bytes, "/Highlight").size(), found.matches);
  EXPECT_TRUE(docSampleClean(found.bytes));
  const FoundTextPdf none = makeFindTextPdf(bytes, QStringLiteral("zebra"));
  EXPECT_EQ(none.matches, 0);
  // Without a match no document is made, and the empty bytes tell the caller that there is nothing
  // to save.
  EXPECT_TRUE(none.bytes.isEmpty());
}

TEST(CertificateSample, DrawsALandscapePageWithTheNameCourseAndDate) {
  const QByteArray bytes = makeCertificatePdf("Zoë Brandt", "Getting Started with PDF Development", "May 4, 2026");
  EXPECT_TRUE(docSampleClean(bytes));
  const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, bytes);
  // An A4 page on its side, in points. The pattern allows for the blanks with which pdfinfo lines
  // up its columns.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +842 x 595"))) << info.toStdString();
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  // The word "on" before the date is drawn by makeCertificatePdf; the caller hands over the date
  // alone.
  for (const char* expected : {"Zoë Brandt", "Getting Started with PDF Development", "on May 4, 2026"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// One choice on the signing screen and the words pdfsig must print for it. crypto 0 is CMS and 1
// is CAdES; digest 0 to 3 run from SHA-1 to SHA-512. So {1, 2} must report ETSI.CAdES.detached and
// SHA-384.
struct SignSampleCase {
  int crypto;
  int digest;
  const char* hash;
  const char* type;
};

class SignSampleKinds : public ::testing::TestWithParam<SignSampleCase> {};

TEST_P(SignSampleKinds, PdfsigValidatesTheChosenStandardAndDigest) {
  const SignSampleCase c = GetParam();
  const QByteArray bytes =
      makeSignedPdf(docSampleAsset("digital_signature_template.pdf"), readSampleAsset("images/pdf/signature.png"),
                    docSampleIdentity(), signPdfCertificatePassword, c.crypto, c.digest);
  const QString report = runPdfTool(QStringLiteral("pdfsig"), {"{}"}, bytes);
  EXPECT_TRUE(report.contains("Signature Validation: Signature is Valid.")) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Signing Hash Algorithm: %1").arg(c.hash))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Signature Type: %1").arg(c.type))) << report.toStdString();
  EXPECT_TRUE(report.contains("Signer Certificate Common Name: " + sampleSigningName));
  EXPECT_TRUE(docSampleClean(bytes));
}

// The two standards times the four digests make eight pairs, and a ninth case has both numbers out
// of range.
INSTANTIATE_TEST_SUITE_P(SignSample, SignSampleKinds,
                         ::testing::Values(SignSampleCase{0, 0, "SHA1", "adbe.pkcs7.detached"},
                                           SignSampleCase{0, 1, "SHA-256", "adbe.pkcs7.detached"},
                                           SignSampleCase{0, 2, "SHA-384", "adbe.pkcs7.detached"},
                                           SignSampleCase{0, 3, "SHA-512", "adbe.pkcs7.detached"},
                                           SignSampleCase{1, 0, "SHA1", "ETSI.CAdES.detached"},
                                           SignSampleCase{1, 1, "SHA-256", "ETSI.CAdES.detached"},
                                           SignSampleCase{1, 2, "SHA-384", "ETSI.CAdES.detached"},
                                           SignSampleCase{1, 3, "SHA-512", "ETSI.CAdES.detached"},
                                           // Values no radio gives fall back to CMS and SHA-256.
                                           SignSampleCase{7, 9, "SHA-256", "adbe.pkcs7.detached"}));

TEST(SignSample, TheIdentityIsMadeOncePerRunAndATemplateWithoutASeventhSignatureFieldIsRefused) {
  // Equal bytes show that the identity is kept and handed out again: two separate makings would
  // differ in their keys.
  const auto again = run(sampleSigningIdentity(signPdfCertificatePassword));
  ASSERT_TRUE(again.value);
  EXPECT_EQ(*again.value, docSampleIdentity());
  EXPECT_EQ(pdf::Pkcs12Certificate(docSampleIdentity(), signPdfCertificatePassword).subjectCommonName(),
            sampleSigningName);

  // Seven fields, the seventh a text field: refused like an unreadable template, no crash.
  pdf::LoadedDocument document(docSampleAsset("annotation_template.pdf"));
  pdf::FormFieldBuilder builder(document);
  // Makes indices 0 to 6, the last being the one that makeSignedPdf wants to sign. The tops run
  // from 60 to 60 + 6 * 30 = 240, and at a height of 20 the fields leave gaps of 10 between them.
  for (int i = 0; i < 7; ++i) builder.addText(0, QStringLiteral("field%1").arg(i), QRectF(60, 60 + i * 30, 200, 20));
  EXPECT_THROW(makeSignedPdf(document.save(), readSampleAsset("images/pdf/signature.png"), docSampleIdentity(),
                             signPdfCertificatePassword, 1, 1),
               std::runtime_error);
  // The same template without the added fields ends in the same exception type, so a caller can
  // treat both refusals alike.
  EXPECT_THROW(makeSignedPdf(docSampleAsset("annotation_template.pdf"), readSampleAsset("images/pdf/signature.png"),
                             docSampleIdentity(), signPdfCertificatePassword, 1, 1),
               std::runtime_error);
}

TEST(SignSample, SigningTheSignedOutputAddsAFieldAndKeepsTheFirstSignatureValid) {
  const QByteArray image = readSampleAsset("images/pdf/signature.png");
  const QByteArray once = makeSignedPdf(docSampleAsset("digital_signature_template.pdf"), image, docSampleIdentity(),
                                        signPdfCertificatePassword, 1, 1);
  // The second signing takes the other standard and another digest, CMS with SHA-384, so that the
  // report can tell the two signatures apart.
  const QByteArray twice = makeSignedPdf(once, image, docSampleIdentity(), signPdfCertificatePassword, 0, 2);
  // Added to, not rewritten: the first file is the second's start, byte for byte.
  EXPECT_TRUE(twice.startsWith(once));
  const QString report = runPdfTool(QStringLiteral("pdfsig"), {"{}"}, twice);
  // The first signature covers bytes of the first file. Since those stay where they were, it
  // remains valid beside the new one; a rewritten file would break it.
  EXPECT_EQ(report.count("Signature Validation: Signature is Valid."), 2) << report.toStdString();
  EXPECT_TRUE(report.contains("Signature Type: ETSI.CAdES.detached")) << report.toStdString();
  EXPECT_TRUE(report.contains("Signature Type: adbe.pkcs7.detached")) << report.toStdString();
  // No signature dictionary is left without a field.
  EXPECT_EQ(docSampleObjects(twice, "/Sig").size(), 2);
  EXPECT_TRUE(docSampleClean(twice));
  pdf::LoadedDocument reread(twice);
  const pdf::FormFields fields(reread);
  // The template's seven fields and the one that the second signing added. The first signature
  // stays at index 6 and the second gets index 7.
  ASSERT_EQ(fields.count(), 8);
  EXPECT_TRUE(fields.field(6).hasSignature);
  EXPECT_TRUE(fields.field(7).hasSignature);
  // The added field copies the size of the first but must stand elsewhere, or the two appearances
  // would cover each other.
  EXPECT_FALSE(fields.field(7).bounds.intersects(fields.field(6).bounds));
  EXPECT_EQ(fields.field(7).bounds.size(), fields.field(6).bounds.size());
}

TEST(SignSample, EachReSignTakesAPlaceOfItsOwnAndAddsLittle) {
  const QByteArray image = readSampleAsset("images/pdf/signature.png");
  // Decoded for its dimensions. A picture of 200 x 100 would count 200 * 100 * 3 = 60,000 raw
  // bytes, and a further signing would then have to add less than 30,000.
  const QImage picture = QImage::fromData(image);
  // The picture's colours alone, stored as they are.
  const qsizetype rawPicture = qsizetype(picture.width()) * picture.height() * 3;
  QByteArray bytes = makeSignedPdf(docSampleAsset("digital_signature_template.pdf"), image, docSampleIdentity(),
                                   signPdfCertificatePassword, 1, 1);
  // Signs the output of the round before. round % 2 gives 0, 1, 0, so CMS and CAdES signatures
  // alternate in one file, on top of the CAdES one it starts with.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QByteArray next = makeSignedPdf(bytes, image, docSampleIdentity(), signPdfCertificatePassword, round % 2, 1);
    EXPECT_TRUE(next.startsWith(bytes));
    // The picture and the text go in compressed, as in the first save.
    EXPECT_LT(next.size() - bytes.size(), rawPicture / 2) << bytes.size() << " -> " << next.size();
    bytes = next;
  }
  const QString report = runPdfTool(QStringLiteral("pdfsig"), {"{}"}, bytes);
  // One signature from the first signing and three from the rounds, all still valid after the
  // last.
  EXPECT_EQ(report.count("Signature Validation: Signature is Valid."), 4) << report.toStdString();
  EXPECT_TRUE(docSampleClean(bytes));
  pdf::LoadedDocument reread(bytes);
  const pdf::FormFields fields(reread);
  // Seven fields of the template and one more for each of the three rounds.
  ASSERT_EQ(fields.count(), 10);
  const QSizeF page = reread.pageSize(fields.field(6).page);
  // Indices 6 to 9 hold the signatures. Each is compared with all ten fields, so one placed over a
  // text field is noticed as well as one placed over another signature.
  for (int i = 6; i < fields.count(); ++i) {
    const pdf::FormField a = fields.field(i);
    EXPECT_TRUE(a.hasSignature) << a.name.toStdString();
    EXPECT_EQ(a.bounds.size(), fields.field(6).bounds.size());
    EXPECT_TRUE(QRectF(QPointF(0, 0), page).contains(a.bounds));
    // No signature overprints another field.
    for (int j = 0; j < fields.count(); ++j)
      if (j != i) {
        EXPECT_FALSE(a.bounds.intersects(fields.field(j).bounds)) << a.name.toStdString() << " on " << j;
      }
  }
}

TEST(EncryptSample, FiveKindsOpenWithTheShownUserPasswordOnly) {
  // The sample's kinds 0 to 4 and the revision of the PDF encryption handler that each must give,
  // as qpdf prints it: kind 0 gives revision 2, kind 4 gives revision 6.
  const struct {
    int type;
    const char* revision;
  } rows[] = {{0, "R = 2"}, {1, "R = 3"}, {2, "R = 4"}, {3, "R = 5"}, {4, "R = 6"}};
  const QByteArray statement = docSampleAsset("credit_card_statement.pdf");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const QByteArray bytes = makeEncryptedPdf(statement, row.type, encryptPdfUserPassword, encryptPdfOwnerPassword);
    const QString shown =
        runPdfTool(QStringLiteral("qpdf"), {"--show-encryption", "--password=" + encryptPdfUserPassword, "{}"}, bytes);
    EXPECT_TRUE(shown.contains(row.revision)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("print high resolution: allowed"));
    EXPECT_TRUE(docSampleClean(bytes, encryptPdfUserPassword));
    int code = -1;
    // Without a password pdftotext must fail. If it opened the file, the encryption would protect
    // nothing, whatever revision qpdf reports.
    runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes, &code);
    EXPECT_NE(code, 0);
    const QString text =
        runPdfTool(QStringLiteral("pdftotext"), {"-upw", encryptPdfUserPassword, "{}", "-"}, bytes, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(text.contains("Credit Card Statement"));
  }
  // A user password other than the default must take its place: the default one no longer opens
  // the file, the new one does.
  const QByteArray edited = makeEncryptedPdf(statement, 3, "tidepool#3", encryptPdfOwnerPassword);
  int code = -1;
  runPdfTool(QStringLiteral("pdftotext"), {"-upw", encryptPdfUserPassword, "{}", "-"}, edited, &code);
  EXPECT_NE(code, 0);
  runPdfTool(QStringLiteral("pdftotext"), {"-upw", "tidepool#3", "{}", "-"}, edited, &code);
  EXPECT_EQ(code, 0);
}

TEST(FormSamples, ImportTakesEachDataFilesValuesAndExportParsesBackToTheFilledForm) {
  const struct {
    pdf::FormDataFormat format;
    const char* extension;
  } formats[] = {
      {pdf::FormDataFormat::xfdf, "xfdf"}, {pdf::FormDataFormat::json, "json"}, {pdf::FormDataFormat::xml, "xml"}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.extension);
    const QByteArray imported = importFormDataPdf(
        docSampleAsset("form_template.pdf"), docSampleAsset(QStringLiteral("import_data.") + f.extension), f.format);
    EXPECT_TRUE(docSampleClean(imported));
    pdf::LoadedDocument document(imported);
    const pdf::FormFields fields(document);
    EXPECT_EQ(fields.field(fields.indexOf("name")).values, QStringList{"Amaru Quispe"});
    EXPECT_EQ(fields.field(fields.indexOf("state")).values, QStringList{"Colorado"});
    EXPECT_EQ(fields.field(fields.indexOf("gender")).values, QStringList{"male"});
    EXPECT_EQ(fields.field(fields.indexOf("newsletter")).values, QStringList{"Yes"});
    // The values above come from the form's data. This reads what is drawn on the page, so a field
    // that was set but not redrawn is noticed.
    const QString shown = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, imported);
    EXPECT_TRUE(shown.contains("Amaru Quispe"));

    // Export: the text read back into an empty form gives the filled form's values.
    const QString text = exportFormDataText(docSampleAsset("export_template.pdf"), f.format);
    // Export is checked by a round trip: the exported text goes into an empty form, whose fields
    // are then compared with those of the form it came from. The exact wording of the three
    // formats is left open.
    pdf::LoadedDocument empty(docSampleAsset("form_template.pdf"));
    pdf::FormFields target(empty);
    pdf::importFormData(target, text.toUtf8(), f.format);
    pdf::LoadedDocument filled(docSampleAsset("export_template.pdf"));
    const pdf::FormFields source(filled);
    // Compares by index, which relies on both templates listing the same fields in the same order.
    for (int i = 0; i < source.count(); ++i) EXPECT_EQ(target.field(i).values, source.field(i).values) << i;
  }
}

TEST(FormSamples, AnEmptyChoiceInTheDataLeavesThatFieldUnsetAndTheImportStillSaves) {
  // What an export of the form with no state chosen writes.
  const QByteArray imported =
      importFormDataPdf(docSampleAsset("form_template.pdf"),
                        R"({"name": "Amaru Quispe", "state": "", "gender": "male"})", pdf::FormDataFormat::json);
  EXPECT_TRUE(docSampleClean(imported));
  pdf::LoadedDocument document(imported);
  const pdf::FormFields fields(document);
  // The expected value is read from an untouched template, so the test does not fix what an unset
  // choice looks like, only that the import left it as it was.
  pdf::LoadedDocument blank(docSampleAsset("form_template.pdf"));
  EXPECT_EQ(fields.field(fields.indexOf("state")).values, pdf::FormFields(blank).field(fields.indexOf("state")).values);
  EXPECT_EQ(fields.field(fields.indexOf("name")).values, QStringList{"Amaru Quispe"});
  EXPECT_EQ(fields.field(fields.indexOf("gender")).values, QStringList{"male"});
}

TEST(FormSamples, FillingTheFormSetsEveryFieldAndANonAsciiNameShows) {
  // The gender is an index, and 1 comes out as "female" below. The false at the end is the
  // newsletter box, which a PDF check box stores as "Off".
  FormFillingValues values{"Zoë Ångström", "zoe@example.org", "May 12, 2000", 1, "Texas", false};
  const QByteArray bytes = makeFilledFormPdf(docSampleAsset("form_template.pdf"), values);
  EXPECT_TRUE(docSampleClean(bytes));
  pdf::LoadedDocument document(bytes);
  const pdf::FormFields fields(document);
  EXPECT_EQ(fields.field(fields.indexOf("name")).values, QStringList{"Zoë Ångström"});
  EXPECT_EQ(fields.field(fields.indexOf("gender")).values, QStringList{"female"});
  EXPECT_EQ(fields.field(fields.indexOf("state")).values, QStringList{"Texas"});
  EXPECT_EQ(fields.field(fields.indexOf("newsletter")).values, QStringList{"Off"});
  EXPECT_TRUE(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).contains("Zoë Ångström"));
  // A state that is not among the options throws, unlike the empty one in imported data, which
  // leaves the field as it is.
  values.state = "Atlantis";
  EXPECT_THROW(makeFilledFormPdf(docSampleAsset("form_template.pdf"), values), std::invalid_argument);
}

namespace {

QPushButton* docSampleButton(QWidget& view, const QString& text) {
  for (QPushButton* b : view.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

QStringList docSampleTexts(QWidget& view) {
  QStringList texts;
  for (QPushButton* b : view.findChildren<QPushButton*>()) texts << b->text();
  return texts;
}

QStringList docSampleChecked(QWidget& view) {
  QStringList checked;
  for (QRadioButton* r : view.findChildren<QRadioButton*>())
    if (r->isChecked()) checked << r->text();
  return checked;
}

// Searches the top-level windows, since the dialog is a window of its own. A hidden one is passed
// over: a closed dialog can stay in the list for a while and must not be taken for a new answer.
PdfResultDialog* docSampleDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<PdfResultDialog*>(w); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// Gives the screens a fake opener and a temporary support folder. A press then leaves a real file
// whose path the opener has kept, and the test reads the file back from there.
class PdfDocumentSampleScreens : public ::testing::Test {
 protected:
  void SetUp() override { reactive::Container::instance().put<platform::FileOpener>(opener); }
  void TearDown() override { reactive::Container::instance().remove<platform::FileOpener>(true); }

  // Gives null when madeSample makes no view for the key, so the tests assert the view before they
  // use it. The picture is kept for a look and is not compared with anything.
  std::unique_ptr<SampleView> show(const QString& key) {
    auto view = madeSample(key);
    if (!view) return view;
    view->resize(900, 700);
    view->show();
    view->grab().save(grabPath(QStringLiteral("pdf_sample_%1").arg(key)));
    return view;
  }
  // Presses the button and gives what the helper saved and opened.
  QByteArray pressAndRead(QWidget& view, const QString& button, const QString& file) {
    QPushButton* push = docSampleButton(view, button);
    if (!push) {
      ADD_FAILURE() << "no button " << button.toStdString();
      return {};
    }
    // The opener's list grows through the whole test, so the wait is for one entry more than
    // before the press. Waiting for a list that is not empty would pass at once on a second press
    // and read the older file.
    const qsizetype before = opener->opened.size();
    push->click();
    if (!waitUntil([&] { return opener->opened.size() > before; })) {
      ADD_FAILURE() << button.toStdString() << " opened nothing";
      return {};
    }
    EXPECT_TRUE(opener->opened.last().endsWith('/' + file)) << opener->opened.last().toStdString();
    QFile saved(opener->opened.last());
    return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
  }
  // Presses the button and gives the title and text of the result dialog it shows, then closes it.
  QPair<QString, QString> pressForDialog(QWidget& view, const QString& button) {
    // A button that is not found is left unreported here. No dialog comes, the wait runs out, and
    // the empty pair fails the caller's comparison.
    if (QPushButton* push = docSampleButton(view, button)) push->click();
    if (!waitUntil([] { return docSampleDialog() != nullptr; })) return {};
    PdfResultDialog* dialog = docSampleDialog();
    // Title and text are copied before close(), after which the dialog may be deleted.
    const QPair<QString, QString> shown{dialog->windowTitle(),
                                        dialog->findChild<QLabel*>(QStringLiteral("result"))->text()};
    // Blanks become underscores in the file name: the button "Extract Text" gives
    // pdf_dialog_Extract_Text.
    dialog->grab().save(grabPath(QStringLiteral("pdf_dialog_%1").arg(button).replace(' ', '_')));
    dialog->close();
    return shown;
  }

  // Must stay declared ahead of folders, which is built from its path and has to be destroyed
  // before the directory goes.
  QTemporaryDir root;
  platform::FoldersOverride folders{root.path()};
  std::shared_ptr<platform::FakeFileOpener> opener = std::make_shared<platform::FakeFileOpener>();
};

}  // namespace

TEST_F(PdfDocumentSampleScreens, AnnotationsFlattenBoxDrivesTheSavedDocument) {
  auto view = show("annotations");
  ASSERT_TRUE(view);
  EXPECT_EQ(docSampleTexts(*view), QStringList{"Generate PDF"});
  auto* flatten = view->findChild<QCheckBox*>(QStringLiteral("Flatten Annotation"));
  ASSERT_NE(flatten, nullptr);
  EXPECT_FALSE(flatten->isChecked());
  EXPECT_EQ(docSampleObjects(pressAndRead(*view, "Generate PDF", "Annotations.pdf"), "/Annot").size(), 4);
  flatten->click();
  // Looked up again, because the click rebuilds the screen and the earlier pointer may no longer
  // be good.
  EXPECT_TRUE(view->findChild<QCheckBox*>(QStringLiteral("Flatten Annotation"))->isChecked());
  EXPECT_TRUE(docSampleObjects(pressAndRead(*view, "Generate PDF", "Annotations.pdf"), "/Annot").isEmpty());
}

// The box's indicator as the window last painted it, once the window has painted something there
// (a rebuilt screen is laid out and painted on later turns of the event loop).
QImage docSampleIndicator(QCheckBox* box) {
  QWidget* window = box->window();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QImage cut;
  waitUntil(
      [&] {
        // The indicator stands at the start of the box, before the label.
        const int side = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) + 2;
        // Grabbed from the screen: grabbing the widget would paint it afresh and so could not tell
        // whether the window had painted it yet.
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        // The grabbed picture is in device pixels while the widget counts in logical ones. At a
        // ratio of 2, a box at (10, 20) with a side of 18 is cut out at (20, 40) as 36 x 36.
        const qreal ratio = shown.devicePixelRatio();
        const QPoint at = box->mapTo(window, QPoint(0, (box->height() - side) / 2));
        cut = shown.copy(QRect(at * ratio, QSize(side, side) * ratio));
        // A wholly white cut means that nothing has been painted there yet; the first pixel of
        // another colour ends the wait. If none appears in time the white cut is returned, and the
        // caller's checks fail on it, ticked or not.
        for (int y = 0; y < cut.height(); ++y)
          for (int x = 0; x < cut.width(); ++x)
            if (cut.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
      },
      5000);
  return cut;
}

TEST_F(PdfDocumentSampleScreens, TheFlattenBoxTakesTheAccentTickedAndShowsItsOutlineUnticked) {
  auto view = show("annotations");
  ASSERT_TRUE(view);
  const QColor accent(0x00, 0x74, 0xE3);
  // Adds up the differences of the three channels and allows for less than 40, which takes in the
  // slight shades at the edges. White against the accent gives 255 + 139 + 28 = 422, so the two
  // cannot be confused.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
  };
  auto look = [&](bool ticked) {
    auto* box = view->findChild<QCheckBox*>(QStringLiteral("Flatten Annotation"));
    EXPECT_NE(box, nullptr);
    if (!box) return;
    // Clicks just when the state differs, so the first look(false) judges the box as the screen
    // made it, untouched.
    if (box->isChecked() != ticked) box->click();
    box = view->findChild<QCheckBox*>(QStringLiteral("Flatten Annotation"));  // the screen is rebuilt
    const QImage indicator = docSampleIndicator(box);
    ASSERT_FALSE(indicator.isNull());
    int accented = 0, white = 0, darkest = 255;
    for (int y = 0; y < indicator.height(); ++y)
      for (int x = 0; x < indicator.width(); ++x) {
        const QColor c = indicator.pixelColor(x, y);
        // The comparison counts as 0 or 1, which makes these sums the number of matching pixels.
        accented += near(c, accent);
        white += near(c, Qt::white);
        // qGray runs from 0 for black to 255 for white, so the smallest value belongs to the
        // darkest pixel. It shows an outline of whatever hue.
        darkest = std::min(darkest, qGray(c.rgb()));
      }
    const int area = indicator.width() * indicator.height();
    // A quarter of the area leaves room for the tick, the border and the margin: a cut of 18 x 18
    // has 324 pixels, of which more than 81 must carry the accent.
    if (ticked) {
      EXPECT_GT(accented, area / 4) << "the accent fills the ticked box";
      EXPECT_GT(white, 0) << "a white tick";
    } else {
      EXPECT_EQ(accented, 0);
      EXPECT_LT(darkest, 100) << "an outline legible on the white page";
    }
  };
  // The third look shows that the accent goes away when the box is unticked again.
  look(false);
  look(true);
  look(false);
}

TEST_F(PdfDocumentSampleScreens, TextExtractionViewsTheTemplateUnchangedAndShowsItsText) {
  auto view = show("text_extraction");
  ASSERT_TRUE(view);
  EXPECT_EQ(docSampleTexts(*view), (QStringList{"View Template", "Extract Text"}));
  EXPECT_EQ(pressAndRead(*view, "View Template", "portable_documents.pdf"), docSampleAsset(textExtractionTemplate));
  const auto [title, text] = pressForDialog(*view, "Extract Text");
  EXPECT_EQ(title, "Extracted text");
  EXPECT_TRUE(text.contains("Portable Documents in Practice"));
}

TEST_F(PdfDocumentSampleScreens, FindTextSavesTheHighlightsOrSaysNothingMatched) {
  auto view = show("find_text");
  ASSERT_TRUE(view);
  auto* field = view->findChild<QLineEdit*>(QStringLiteral("Search text"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "PDF");
  // The press returns before the check has run: the window's thread never waits for it, and the
  // result comes through the event loop.
  const qsizetype before = opener->opened.size();
  // The count before the press is compared straight after click(), with no turn of the event loop
  // in between, so a check done inside the click would show here.
  docSampleButton(*view, "Find and Highlight")->click();
  EXPECT_EQ(opener->opened.size(), before);
  ASSERT_TRUE(waitUntil([&] { return opener->opened.size() > before; }));
  EXPECT_FALSE(docSampleObjects(pressAndRead(*view, "Find and Highlight", "FindText.pdf"), "/Highlight").isEmpty());
  // setText() does not emit textEdited, which Qt keeps for edits by the user. The signal is
  // emitted by hand so that the screen takes up the new text.
  field->setText("zebra");
  emit field->textEdited("zebra");
  const auto [title, text] = pressForDialog(*view, "Find and Highlight");
  EXPECT_EQ(title, "Find Text");
  EXPECT_TRUE(text.contains("\"zebra\""));
  // An empty search text searches nothing and says so, not that "" was not found.
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    field->setText(blank);
    emit field->textEdited(blank);
    const auto [emptyTitle, emptyText] = pressForDialog(*view, "Find and Highlight");
    EXPECT_EQ(emptyTitle, "Find Text");
    // Both a null string and one of blanks count as empty, so the text is trimmed before it is
    // judged.
    EXPECT_EQ(emptyText, "There is nothing to search for: the search text is empty.");
  }
}

namespace {

// The real checker behind a script that holds it until the test releases it, and a progress that
// shows only when the test triggers its timer.
class HeldChecker {
 public:
  HeldChecker() {
    // A named pipe for the owner alone. The script's read from it blocks until someone opens it
    // for writing and sends a line, which lets the test hold the checker without any sleep.
    EXPECT_EQ(mkfifo(QFile::encodeName(holdPath()).constData(), 0600), 0);
    // The script notes its process id under a temporary name and renames it, so started() cannot
    // read half a number. It then waits at the pipe and turns into the real checker with the
    // arguments it was given. Because exec keeps the process id, the number noted is the checker's
    // as well.
    useCheckerScript(
        dir_.filePath(QStringLiteral("held-check")),
        QStringLiteral("#!/bin/sh\necho $$ > '%1.tmp' && mv '%1.tmp' '%1'\nread go < '%2'\nexec '%3' \"$@\"\n")
            .arg(pidPath(), holdPath(), pdf::DocumentCheck::helperProgram())
            .toUtf8(),
        -1);
  }
  ~HeldChecker() { reactive::Container::instance().remove<PdfCheckSettings>(true); }

  // The held checker's process id, once it has started; 0 when it never does.
  qint64 started() {
    if (!waitUntil([&] { return QFile::exists(pidPath()); })) return 0;
    QFile file(pidPath());
    const qint64 pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    // Taken away so that the next started() waits for the next checker instead of reading this
    // one's id again.
    QFile::remove(pidPath());
    return pid;
  }
  // Call it after started(): opening a pipe for writing waits until a reader has it open, and with
  // no script at the pipe that would not happen.
  void release() {
    QFile hold(holdPath());
    if (hold.open(QIODevice::WriteOnly)) hold.write("go\n");
  }

 private:
  QString pidPath() const { return dir_.filePath(QStringLiteral("pid")); }
  QString holdPath() const { return dir_.filePath(QStringLiteral("hold")); }
  QTemporaryDir dir_;
};

// Whether the progress is gone; it goes through deleteLater, which only the event loop's own
// turns carry out.
bool progressGone(const QPointer<PdfCheckProgress>& progress) {
  // Carries out the pending deletions now; the QPointer then reads null if the widget was among
  // them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return !progress;
}

// Whether a process is gone (or only waits to be reaped).
bool processEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  // No entry under /proc means that the process has ended and has been reaped.
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  // The state letter follows the command name, which stands in parentheses and may hold blanks or
  // parentheses itself, so the search is for the last one. In "42 (a) b) Z 1" the letter two
  // places further is Z, a process that has ended but is not yet reaped.
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// Every screen that opens a PDF: a sample's press (after its radio, if any), or the alert's PDF
// view, whose check starts when it is made. A sample tells the outcome in its result dialog
// (`title`), the alert view in its own text.
struct CheckingScreen {
  const char* screen;  // null: the alert's PDF view
  // Null when the button is there without choosing a radio first.
  const char* radio;
  const char* button;
  const char* title;
};
// The last two rows use one screen. The export row first picks the Export radio, which changes the
// text of the button it then presses, and its dialog title follows the default format, XML. The
// row of nulls is the alert view, which has no button to press.
const CheckingScreen checkingScreens[] = {
    {"find_text", nullptr, "Find and Highlight", "Find Text"},
    {"text_extraction", nullptr, "Extract Text", "Extracted text"},
    {nullptr, nullptr, nullptr, nullptr},
    {"annotations", nullptr, "Generate PDF", "Annotations"},
    {"digital_signature", nullptr, "Sign PDF", "Digital Signature"},
    {"encryption", nullptr, "Encrypt PDF", "Encryption"},
    {"form", nullptr, "Submit", "Form"},
    {"import_and_export_form_data", nullptr, "Import Form Data", "Import Form Data"},
    {"import_and_export_form_data", "Export", "Export Form Data", "XML Data"}};

// Names a row in failure messages, such as "find_text Find and Highlight", and in the names of the
// saved pictures. The button is part of it because two rows share a screen.
std::string checkingScreenName(const CheckingScreen& s) {
  return s.screen ? QStringLiteral("%1 %2").arg(s.screen, s.button).toStdString() : "alert PDF view";
}

// Starts a sample's check: its radio, then its button.
void pressOnCheckingScreen(QWidget& view, const CheckingScreen& s) {
  if (s.radio)
    for (QRadioButton* r : view.findChildren<QRadioButton*>())
      if (r->text() == s.radio) r->click();
  // Looked up after the radio's click, since that click turns "Import Form Data" into "Export Form
  // Data".
  docSampleButton(view, s.button)->click();
}

}  // namespace

TEST_F(PdfDocumentSampleScreens, ALongCheckShowsItRunsAndCancelEndsTheCheckerAndOpensNothing) {
  // The program's own delay before the progress appears. The held checker below sets -1 instead,
  // so that no clock decides when it shows.
  EXPECT_EQ(PdfCheckSettings{}.showAfterMs, 1000);
  const QString cancelled = QStringLiteral("The PDF document was not opened: its check was cancelled.");
  HeldChecker held;

  // Shows the held check's progress with its timer and cancels it there.
  auto cancelHeld = [&](QWidget& view, const QString& grab) {
    // Waits until the script runs. Cancelling before that would leave no process whose end could
    // be observed.
    const qint64 pid = held.started();
    ASSERT_GT(pid, 0);
    // A QPointer, because the widget is deleted while the lines below still watch it.
    QPointer<PdfCheckProgress> progress = view.findChild<PdfCheckProgress*>();
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->isVisible()) << "nothing shows before its time";
    // Lets the timer fire on the next turn of the event loop, in place of the delay that the
    // settings switched off.
    progress->showTimer()->start(0);
    ASSERT_TRUE(waitUntil([&] { return progress && progress->isVisible(); }));
    QStringList texts;
    for (QLabel* label : progress->findChildren<QLabel*>())
      if (label->isVisible()) texts << label->text();
    EXPECT_TRUE(texts.contains("Checking the PDF document…")) << texts.join('|').toStdString();
    view.grab().save(grabPath(QStringLiteral("pdf_check_progress_") + grab));
    auto* cancel = progress->findChild<QPushButton*>(QStringLiteral("pdfCheckCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(cancel->isVisible());
    cancel->click();
    // Looks at the process itself: a progress that vanished while the checker ran on would not be
    // a cancelled check.
    EXPECT_TRUE(waitUntil([&] { return processEnded(pid); })) << "the checker is ended";
    EXPECT_TRUE(waitUntil([&] { return progressGone(progress); })) << "the progress goes with the check";
  };

  // One screen; a failure ends only its own.
  auto check = [&](const CheckingScreen& s) {
    const QString base64 = QString::fromLatin1(docSampleAsset("credit_card_statement.pdf").toBase64());
    std::unique_ptr<QWidget> view;
    // Starts the screen's check: its press, or a new alert view.
    auto start = [&] {
      // The alert view starts its check when it is made, so a second check needs a second view,
      // which replaces the first. A sample keeps its view and is pressed again, which also shows
      // that it stays usable after a cancel.
      if (!s.screen) {
        view = std::make_unique<MyPDFView>(base64);
        view->resize(600, 500);
        view->show();
        return;
      }
      pressOnCheckingScreen(*view, s);
    };
    if (s.screen) {
      view = show(s.screen);
      ASSERT_TRUE(view);
      // A check the screen starts as it shows (the form reads its template's choices) is cancelled
      // first; it tells nothing, and the screen stays usable.
      if (view->findChild<PdfCheckProgress*>()) cancelHeld(*view, QStringLiteral("%1_shown").arg(s.screen));
    }
    // Counted after any check at the start has been cancelled. The same number serves both passes
    // below: it must be unchanged after the cancel, and more than that ends the wait in the second
    // pass.
    const qsizetype opened = opener->opened.size();

    // Cancelled while the checker is held.
    start();
    cancelHeld(*view, QString::fromStdString(checkingScreenName(s)).replace(' ', '_'));
    if (s.title) {
      ASSERT_TRUE(waitUntil([] { return docSampleDialog() != nullptr; }));
      PdfResultDialog* dialog = docSampleDialog();
      EXPECT_EQ(dialog->windowTitle(), s.title);
      EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("result"))->text(), cancelled);
      dialog->close();
    } else {
      // The cast holds because the one row without a title is the one without a screen name, and
      // for that row start() makes a MyPDFView.
      auto* alert = static_cast<MyPDFView*>(view.get());
      ASSERT_TRUE(waitUntil([&] { return !alert->isPreparing(); }));
      EXPECT_TRUE(alert->failure()->isVisible());
      EXPECT_EQ(alert->failure()->text(), cancelled);
      EXPECT_EQ(alert->document(), nullptr);
    }
    EXPECT_EQ(opener->opened.size(), opened) << "nothing saved or opened";

    // Finished first: the progress goes with it and never shows, and the screen does its work.
    start();
    // The script must have started before release(), which waits for a reader at the pipe. While
    // it is held, the progress is sure to exist still and can be caught on the next line.
    ASSERT_GT(held.started(), 0);
    QPointer<PdfCheckProgress> progress = view->findChild<PdfCheckProgress*>();
    ASSERT_TRUE(progress);
    held.release();
    auto* alert = s.screen ? nullptr : static_cast<MyPDFView*>(view.get());
    // The rows end in different ways: a file handed to the opener, a result dialog, or an alert
    // view that has done preparing. Whichever comes first ends the wait.
    ASSERT_TRUE(waitUntil([&] {
      return opener->opened.size() > opened || docSampleDialog() != nullptr || (alert && !alert->isPreparing());
    }));
    if (PdfResultDialog* shown = docSampleDialog()) {
      const QString text = shown->findChild<QLabel*>(QStringLiteral("result"))->text();
      EXPECT_FALSE(text.isEmpty());
      // A dialog here holds a real answer, such as the extracted text. The message of the cancel
      // would mean that the first pass still had its effect.
      EXPECT_NE(text, cancelled);
      shown->close();
    }
    if (alert) {
      EXPECT_NE(alert->document(), nullptr) << alert->failure()->text().toStdString();
    }
    // The pointer may be null already, which is as good as not being visible. Since the timer was
    // not triggered in this pass, the progress had no cause to show.
    EXPECT_FALSE(progress && progress->isVisible());
    EXPECT_TRUE(waitUntil([&] { return progressGone(progress); }));
    EXPECT_EQ(view->findChild<PdfCheckProgress*>(), nullptr);
  };
  for (const CheckingScreen& s : checkingScreens) {
    SCOPED_TRACE(checkingScreenName(s));
    check(s);
  }
}

TEST_F(PdfDocumentSampleScreens, ARefusedCheckIsToldInTheResultDialogAndNothingIsSaved) {
  // A checker that finds no PDF in whatever it is given.
  QTemporaryDir dir;
  const CheckerScriptInUse checker(dir.filePath(QStringLiteral("refusing-check")), "#!/bin/sh\nexit 2\n", 1000);
  // One screen; a failure ends only its own.
  auto check = [&](const CheckingScreen& s) {
    auto view = show(s.screen);
    ASSERT_TRUE(view);
    const qsizetype opened = opener->opened.size();
    pressOnCheckingScreen(*view, s);
    // Waits for either outcome, so that a file opened against expectation fails on the next line
    // at once and not after the wait has run out.
    ASSERT_TRUE(waitUntil([&] { return docSampleDialog() != nullptr || opener->opened.size() > opened; }));
    EXPECT_EQ(opener->opened.size(), opened) << "nothing saved or opened";
    if (PdfResultDialog* dialog = docSampleDialog()) {
      EXPECT_EQ(dialog->windowTitle(), s.title);
      EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("result"))->text(), "Cannot read the PDF document");
      dialog->close();
    }
  };
  for (const CheckingScreen& s : checkingScreens) {
    if (!s.screen) continue;  // the alert view says "Failed" for a file that is no PDF
    SCOPED_TRACE(checkingScreenName(s));
    check(s);
  }
}

TEST_F(PdfDocumentSampleScreens, APageReadInPartIsToldBesideTheTextAndTheMatches) {
  // The real checker, whose record says that the first page was read in part.
  QTemporaryDir dir;
  // Runs the real checker and keeps its output and exit code, then has sed add one line after the
  // first line of the record. Pages count from 0 in the record and from 1 in what the user reads:
  // "C 0" becomes "Page 1". The exit code is passed on, so the check still succeeds.
  const CheckerScriptInUse checker(
      dir.filePath(QStringLiteral("partial-check")),
      QStringLiteral("#!/bin/sh\nout=$('%1' \"$@\"); code=$?\n"
                     "printf '%s\\n' \"$out\" | sed '1a C 0 a form on it could not be decoded'\nexit $code\n")
          .arg(pdf::DocumentCheck::helperProgram())
          .toUtf8(),
      1000);
  const QString told = QStringLiteral("Page 1 was read in part: a form on it could not be decoded.");

  auto extraction = show("text_extraction");
  ASSERT_TRUE(extraction);
  const auto [title, text] = pressForDialog(*extraction, "Extract Text");
  EXPECT_EQ(title, "Extracted text");
  // The notice stands ahead of the extracted text with an empty line between, so it is seen
  // without scrolling to the end.
  EXPECT_TRUE(text.startsWith(told + "\n\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("Portable Documents in Practice"));

  auto find = show("find_text");
  ASSERT_TRUE(find);
  // The matches are saved and opened, and the user is told that what was not read was not searched.
  EXPECT_FALSE(docSampleObjects(pressAndRead(*find, "Find and Highlight", "FindText.pdf"), "/Highlight").isEmpty());
  ASSERT_TRUE(waitUntil([] { return docSampleDialog() != nullptr; }));
  EXPECT_EQ(docSampleDialog()->windowTitle(), "Find Text");
  EXPECT_EQ(docSampleDialog()->findChild<QLabel*>(QStringLiteral("result"))->text(),
            told + " What was not read is not searched.");
  // Closed here, or pressForDialog below would find this dialog at once and take its text for the
  // next answer.
  docSampleDialog()->close();
  auto* field = find->findChild<QLineEdit*>(QStringLiteral("Search text"));
  ASSERT_NE(field, nullptr);
  field->setText("zebra");
  emit field->textEdited("zebra");
  const auto [noneTitle, none] = pressForDialog(*find, "Find and Highlight");
  // Without a match the notice follows the message: the word may stand in the part of the page
  // that was not read.
  EXPECT_EQ(none, "No match of \"zebra\" was found in the document. " + told + " What was not read is not searched.");
}

TEST_F(PdfDocumentSampleScreens, CertificateStartsWithTodayAndDrawsTheEditedName) {
  auto view = show("certificate");
  ASSERT_TRUE(view);
  auto* date = view->findChild<QLineEdit*>(QStringLiteral("Date"));
  ASSERT_NE(date, nullptr);
  // The month is written in English whatever the language of the machine, as month, day, comma and
  // year.
  EXPECT_EQ(date->text(), QLocale(QLocale::English).toString(QDate::currentDate(), "MMMM d, yyyy"));
  auto* name = view->findChild<QLineEdit*>(QStringLiteral("Name"));
  name->setText("Oskar Ek");
  emit name->textEdited("Oskar Ek");
  const QByteArray bytes = pressAndRead(*view, "Generate PDF", "Certificate.pdf");
  EXPECT_TRUE(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).contains("Oskar Ek"));
}

TEST_F(PdfDocumentSampleScreens, SignatureDefaultsToCadesWithSha256) {
  auto view = show("digital_signature");
  ASSERT_TRUE(view);
  EXPECT_EQ(docSampleChecked(*view), (QStringList{"CAdES", "SHA256"}));
  EXPECT_EQ(docSampleTexts(*view), QStringList{"Sign PDF"});
  const QByteArray bytes = pressAndRead(*view, "Sign PDF", "SignedPdf.pdf");
  const QString report = runPdfTool(QStringLiteral("pdfsig"), {"{}"}, bytes);
  EXPECT_TRUE(report.contains("Signature Type: ETSI.CAdES.detached")) << report.toStdString();
  EXPECT_TRUE(report.contains("Signing Hash Algorithm: SHA-256"));
  // The signed page is drawn at 150 dpi and kept for a look at the signature's appearance; nothing
  // is asserted about it.
  QTemporaryDir dir;
  runPdfTool(QStringLiteral("pdftoppm"), {"-png", "-r", "150", "-singlefile", "{}", dir.filePath("signed")}, bytes);
  QImage(dir.filePath("signed.png")).save(grabPath(QStringLiteral("pdf_signed_render")));
}

TEST_F(PdfDocumentSampleScreens, EncryptionShowsThePasswordsAndDefaultsTo256BitAes) {
  auto view = show("encryption");
  ASSERT_TRUE(view);
  EXPECT_EQ(docSampleChecked(*view), QStringList{"256-bit AES"});
  QStringList labels;
  for (QLabel* l : view->findChildren<QLabel*>()) labels << l->text();
  for (const QString& expected : {QStringLiteral("User Password: "), encryptPdfUserPassword,
                                  QStringLiteral("Owner Password: "), encryptPdfOwnerPassword})
    EXPECT_TRUE(labels.contains(expected)) << expected.toStdString();
  const QByteArray bytes = pressAndRead(*view, "Encrypt PDF", "EncryptedPDF.pdf");
  const QString shown =
      runPdfTool(QStringLiteral("qpdf"), {"--show-encryption", "--password=" + encryptPdfUserPassword, "{}"}, bytes);
  // Revision 5 is what kind 3 gives in the test of the five kinds, so this ties the radio's label
  // to that number.
  EXPECT_TRUE(shown.contains("R = 5")) << shown.toStdString();
}

TEST_F(PdfDocumentSampleScreens, ImportAndExportLabelsTemplatesAndDialogTitles) {
  auto view = show("import_and_export_form_data");
  ASSERT_TRUE(view);
  EXPECT_EQ(docSampleChecked(*view), (QStringList{"XML", "Import"}));
  EXPECT_EQ(docSampleTexts(*view), (QStringList{"View Template", "Import Form Data"}));
  const QByteArray imported = pressAndRead(*view, "Import Form Data", "form_import.pdf");
  EXPECT_TRUE(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, imported).contains("Amaru Quispe"));
  EXPECT_EQ(pressAndRead(*view, "View Template", "form_template.pdf"), docSampleAsset("form_template.pdf"));

  auto radio = [&](const QString& text) {
    for (QRadioButton* r : view->findChildren<QRadioButton*>())
      if (r->text() == text) return r;
    // The cast gives both returns the same type, which a lambda with a deduced result needs.
    return static_cast<QRadioButton*>(nullptr);
  };
  radio("Export")->click();
  EXPECT_EQ(docSampleTexts(*view), (QStringList{"View Template", "Export Form Data"}));
  // The format shows in the dialog's title, not on the button, whose text follows Import or Export
  // alone.
  radio("JSON")->click();
  EXPECT_EQ(docSampleTexts(*view), (QStringList{"View Template", "Export Form Data"}));
  // The file name is the same in both modes, but the content follows the radio: the empty form for
  // Import, the filled one for Export. A comparison of names alone would miss a mix-up.
  EXPECT_EQ(pressAndRead(*view, "View Template", "form_template.pdf"), docSampleAsset("export_template.pdf"));
  const auto [title, text] = pressForDialog(*view, "Export Form Data");
  EXPECT_EQ(title, "JSON Data");
  EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object()["name"].toString(), "Simone Bauer");
}

TEST_F(PdfDocumentSampleScreens, CertificateAndFormDrawNamesInEveryScript) {
  // Typed into the screen, each name is written, copies out character by character, and the
  // rendered page is kept for a look (the Arabic one joined and right to left).
  const struct {
    const char* script;
    QString name;
  } names[] = {{"latin", "Zoë Müller"}, {"polish", "Zoë Łukasiewicz"}, {"greek", "Ωmega Παπαδόπουλος"},
               {"chinese", "王小明"},   {"arabic", "محمد عبد الله"},   {"mixed", "Zoë Łukasiewicz 王小明 Ωmega"}};
  const struct {
    const char* key;
    const char* button;
    const char* file;
  } screens[] = {{"certificate", "Generate PDF", "Certificate.pdf"}, {"form", "Submit", "form.pdf"}};
  for (const auto& screen : screens) {
    auto view = show(screen.key);
    ASSERT_TRUE(view);
    auto* field = view->findChild<QLineEdit*>(QStringLiteral("Name"));
    ASSERT_NE(field, nullptr);
    // All six names are typed into one view, one after the other, so a name left over from the
    // step before would show in the next file.
    for (const auto& n : names) {
      SCOPED_TRACE(std::string(screen.key) + " " + n.script);
      field->setText(n.name);
      emit field->textEdited(n.name);
      const QByteArray bytes = pressAndRead(*view, screen.button, screen.file);
      EXPECT_TRUE(docSampleClean(bytes));
      const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
      // Looks for single characters, because pdftotext may arrange a line of mixed directions
      // otherwise than it was typed. One QChar at a time is enough, since none of these names
      // holds a character that needs a surrogate pair.
      for (QChar c : n.name) {
        if (c.isSpace()) continue;
        EXPECT_TRUE(text.contains(c)) << QString(c).toStdString() << " in " << text.toStdString();
      }
      QTemporaryDir dir;
      runPdfTool(QStringLiteral("pdftoppm"), {"-png", "-r", "100", "-singlefile", "{}", dir.filePath("page")}, bytes);
      const QImage page(dir.filePath("page.png"));
      EXPECT_FALSE(page.isNull());
      page.save(grabPath(QStringLiteral("pdf_%1_%2").arg(screen.key, n.script)));
    }
  }
}

TEST_F(PdfDocumentSampleScreens, FormFillsTheTemplateFromItsDefaults) {
  auto view = show("form");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->findChild<QLineEdit*>(QStringLiteral("Date of birth"))->text(), "May 12, 2000");
  EXPECT_EQ(docSampleChecked(*view), QStringList{"Male"});
  // Nothing has been typed or chosen before the press, so the three values below are the screen's
  // own defaults.
  const QByteArray bytes = pressAndRead(*view, "Submit", "form.pdf");
  pdf::LoadedDocument document(bytes);
  const pdf::FormFields fields(document);
  EXPECT_EQ(fields.field(fields.indexOf("state")).values, QStringList{"Alabama"});
  EXPECT_EQ(fields.field(fields.indexOf("gender")).values, QStringList{"male"});
  EXPECT_EQ(fields.field(fields.indexOf("newsletter")).values, QStringList{"Yes"});
}

namespace {

// The files of the project that carry text a user typed.
enum class ScriptOutput { certificate, form, signature };

// Puts the text where a user's words go: the name on the certificate, the name field of the form,
// or the first line of a signature's appearance. The other arguments are fixed and play no part in
// the tests. The three enumerators all return inside the switch, so the empty array after it
// serves a value outside them.
QByteArray scriptOutputOf(ScriptOutput output, const QString& text) {
  switch (output) {
    case ScriptOutput::certificate:
      return makeCertificatePdf(text, QStringLiteral("Getting Started with PDF Development"),
                                QStringLiteral("May 4, 2026"));
    case ScriptOutput::form:
      return makeFilledFormPdf(readSampleAsset(QStringLiteral("assets/pdf/form_template.pdf")),
                               {text, QStringLiteral("ravi@example.com"), QStringLiteral("May 12, 2000"), 0,
                                QStringLiteral("Alabama"), true});
    case ScriptOutput::signature: {
      pdf::LoadedDocument document(readSampleAsset(QStringLiteral("assets/pdf/digital_signature_template.pdf")));
      // The seventh field, the same one that makeSignedPdf signs in this template.
      const pdf::FormField field = pdf::FormFields(document).field(6);
      pdf::SignatureAppearance look;
      look.text = text + QStringLiteral("\r\nReason: Testing signature");
      // Starts 2 points in from the left and ends at the right edge: a field 200 wide gives the
      // text the range from 2 to 200.
      look.textRect = QRectF(2, 0, field.size.width() - 2, field.size.height());
      // Draws the appearance without signing anything. The tests that use it care for the text
      // alone, so no identity is needed.
      pdf::drawSignatureAppearance(document, field.name, look);
      return document.save();
    }
  }
  return {};
}

// Form fields and signatures are annotations, which the project's extractor reads once they are
// drawn into the page.
QByteArray scriptFlattened(const QByteArray& bytes) {
  pdf::LoadedDocument document(bytes);
  // Goes through all pages, so the result does not depend on which page carries the field.
  for (int page = 0; page < document.pageCount(); ++page) pdf::flattenPageAnnotations(document, page);
  return document.save();
}

// Text without the direction marks pdftotext puts around right-to-left lines, presentation forms
// (a lam-alef ligature) as the letters they draw, in single spaces.
QString scriptPlain(QString text) {
  for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'}) text.remove(QChar(mark));
  // NFKC turns the ligature U+FEFB into U+0644 and U+0627, the two letters the test typed.
  // simplified() then trims the ends and folds line breaks and runs of blanks into one space, so a
  // phrase can be looked for across lines.
  return text.normalized(QString::NormalizationForm_KC).simplified();
}

}  // namespace

TEST(PdfTextScripts, TheProjectsOwnFilesReadBackInReadingOrderAndFindEveryWord) {
  const struct {
    const char* script;
    QString text;
  } cases[] = {
      {"Arabic", QStringLiteral("مرحبا لا سلام")},       {"Hebrew", QStringLiteral("שלום עולם")},
      {"Mixed", QStringLiteral("שלום مرحبا لا")},        {"Mixed with Latin", QStringLiteral("Zoë שלום مرحبا لا")},
      {"CJK", QStringLiteral("王小明 ひらがな 한국어")},
  };
  const struct {
    const char* name;
    ScriptOutput output;
  } outputs[] = {
      {"certificate", ScriptOutput::certificate}, {"form", ScriptOutput::form}, {"signature", ScriptOutput::signature}};
  for (const auto& o : outputs)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(o.name) + ' ' + c.script);
      const QByteArray bytes = scriptOutputOf(o.output, c.text);
      // Poppler goes first, as the outside judge of the file. If it reads the text and the
      // project's extractor does not, the reader is at fault and not the writer.
      const QString poppler = scriptPlain(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes));
      EXPECT_TRUE(poppler.contains(c.text)) << poppler.toStdString();
      // The certificate's text stands in the page itself and is read as it is; the other two kinds
      // are flattened first.
      const pdf::TextExtractor extractor(o.output == ScriptOutput::certificate ? bytes : scriptFlattened(bytes));
      const QString own = scriptPlain(extractor.text());
      // Searches the text of the same extractor, so a word that is read but not found points to
      // the finder.
      const pdf::TextFinder finder(extractor);
      for (const QString& word : c.text.split(' ')) {
        EXPECT_TRUE(own.contains(word)) << word.toStdString() << " in " << own.toStdString();
        EXPECT_GE(finder.find(word).size(), 1) << word.toStdString();
      }
      // The whole line reads in the order it was typed, a Latin word before right-to-left ones
      // included.
      EXPECT_TRUE(own.contains(c.text)) << own.toStdString();
      // The whole line as one search, which has to carry across the places where the direction of
      // writing changes.
      EXPECT_GE(finder.find(c.text).size(), 1);
    }
}

TEST(PdfTextScripts, ANameWiderThanThePageShrinksThenWrapsInsideTheMargins) {
  QString latin;
  // Adds whole words until there are at least 300 characters. Numbers 0 to 9 take 13 characters
  // each and the later ones 14, so after 22 words there are 130 + 12 * 14 = 298, and the 23rd
  // makes 312, or 311 once trimmed.
  for (int i = 0; latin.size() < 300; ++i) latin += QStringLiteral("Maximiliana%1 ").arg(i);
  QString mixed;
  for (int i = 0; i < 8; ++i) mixed += QStringLiteral("Zoë Łukasiewicz 王小明 محمد عبد الله ");
  QString arabic;
  for (int i = 0; i < 6; ++i) arabic += QStringLiteral("عبد الرحمن بن محمد بن إبراهيم آل الشيخ الحسيني القرشي ");
  // A line of words in several faces has word boxes of several heights: only lines of one face
  // are told apart by their tops.
  const struct {
    const char* what;
    QString name;
    bool oneFace;
  } cases[] = {{"300 characters", latin.trimmed(), true},
               {"mixed paste", mixed.trimmed(), false},
               {"long Arabic", arabic.trimmed(), true},
               {"one line shrunk", QStringLiteral("Maximiliana Alexandrina Konstantinopoulou-Papadopoulou"), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = makeCertificatePdf(c.name, QStringLiteral("Getting Started with PDF Development"),
                                                QStringLiteral("May 4, 2026"));
    const QList<PdfWord> words = pdfWords(bytes);
    ASSERT_FALSE(words.isEmpty());
    // The frame's inner edge is 50 points in from each side of the 842-point page.
    QMap<int, QPair<double, double>> lines;  // each line's left and right, by its top
    for (const PdfWord& w : words) {
      // The right limit is 842 - 50 = 792, the same inset as on the left. The lower limit of 555
      // leaves 40 of the page's 595 points free at the bottom.
      EXPECT_GE(w.xMin, 50) << w.text.toStdString();
      EXPECT_LE(w.xMax, 792) << w.text.toStdString();
      EXPECT_LE(w.yMax, 555) << w.text.toStdString();
      // Rounded so that words of one line whose tops differ by a fraction share a key: 199.8 and
      // 200.3 both give 200.
      const int top = qRound(w.yMin);
      // The first word of a line starts the range with its own edges and the later ones widen it:
      // words from 100 to 160 and from 170 to 240 give a line from 100 to 240.
      const auto seen = lines.value(top, {w.xMin, w.xMax});
      lines[top] = {std::min(seen.first, w.xMin), std::max(seen.second, w.xMax)};
    }
    // Every line of the name stands centred on the page (within the word boxes' rounding).
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
      // Looks at lines whose top lies between 180 and 260, the band of the name; other lines of
      // the certificate are left alone. With several faces one line can fall under several tops,
      // so its range would be incomplete and its middle would mean nothing.
      if (!c.oneFace || line.key() < 180 || line.key() > 260) continue;
      // The middle of the 842-point page is 421. A line from 121 to 721 has its middle at (121 +
      // 721) / 2 = 421 and passes.
      EXPECT_NEAR((line->first + line->second) / 2, 421, 2)
          << "line at " << line.key() << " from " << line->first << " to " << line->second;
    }
    const QString text = scriptPlain(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes));
    // Looks for the words one by one, because wrapping may put a line break between any two of
    // them.
    for (const QString& word : c.name.split(' ')) EXPECT_TRUE(text.contains(word)) << word.toStdString();
    // The line below the name and the rest stay below its last line.
    EXPECT_TRUE(text.contains(QStringLiteral("has successfully completed the course")));
  }
}

// The certificate screen with a file opener that keeps what it is given to open.
struct CertificateScreen {
  QTemporaryDir root;
  platform::FoldersOverride folders{root.path()};
  std::shared_ptr<platform::FakeFileOpener> opener = std::make_shared<platform::FakeFileOpener>();
  std::unique_ptr<SampleView> view;
  // This and the two pointers below belong to the view, which deletes the widgets with itself.
  QLineEdit* name = nullptr;
  QLabel* notice = nullptr;
  QPushButton* generate = nullptr;

  // Registers the opener before the sample is made. Whatever is not found stays null, so a test
  // has to ask ready() before it uses the widgets.
  CertificateScreen() {
    reactive::Container::instance().put<platform::FileOpener>(opener);
    view = shownSample(QStringLiteral("certificate"), 2, {900, 600});
    if (!view) return;
    name = view->findChild<QLineEdit*>(QStringLiteral("Name"));
    notice = view->findChild<QLabel*>(QStringLiteral("undrawnNotice"));
    for (QPushButton* b : view->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Generate PDF")) generate = b;
  }
  ~CertificateScreen() { reactive::Container::instance().remove<platform::FileOpener>(true); }

  bool ready() const { return view && name && notice && generate; }

  // Types the name, generates, and gives the saved file (empty if none was saved).
  QByteArray generateFor(const QString& typed) {
    // insert() counts as an edit and emits textEdited, which setText() does not, so nothing has to
    // be emitted by hand here.
    name->clear();
    name->insert(typed);
    const qsizetype before = opener->opened.size();
    generate->click();
    if (!waitUntil([&] { return opener->opened.size() > before; })) return {};
    QFile file(opener->opened.last());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST(PdfTextScripts, TheCertificateScreenNamesTheCharactersNoFontHas) {
  CertificateScreen screen;
  ASSERT_TRUE(screen.ready());
  EXPECT_FALSE(screen.notice->isVisible());

  const struct {
    QString name;
    bool shown;
  } steps[] = {{QStringLiteral("Ravi 👍🏽 नमस्ते"), true}, {QStringLiteral("Ravi नमस्ते ไทย"), false}};
  // Both steps run on one screen, so the second also shows that the notice disappears once the
  // name holds nothing that cannot be drawn.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name.toStdString());
    const QByteArray saved = screen.generateFor(step.name);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(screen.notice->isVisible(), step.shown);
    if (step.shown) {
      // The notice gives the character and its code point, here the skin tone on its own. The
      // thumb before it has a glyph and must not be named, although the two form one emoji.
      EXPECT_TRUE(screen.notice->text().contains(QStringLiteral("🏽 (U+1F3FD)")))
          << screen.notice->text().toStdString();
      EXPECT_FALSE(screen.notice->text().contains(QStringLiteral("👍")));
    }
    // The saved text holds the whole name, the character without a glyph included, so copying from
    // the file loses nothing.
    EXPECT_TRUE(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, saved).contains(step.name));
  }
}

TEST(PdfTextScripts, TheCertificateScreensMixedNameIsFoundPhraseByPhraseInTheSavedFile) {
  CertificateScreen screen;
  ASSERT_TRUE(screen.ready());
  // One line with Latin, pointed Hebrew, Arabic, Arabic digits, Devanagari and Chinese characters,
  // so the neighbours differ in face and partly in direction.
  const QString mixed = QStringLiteral("Dr. Zoë Ångström שָׁלוֹם مرحبا لا ١٢٣ नमस्ते 山田太郎");
  const QByteArray saved = screen.generateFor(mixed);
  ASSERT_FALSE(saved.isEmpty());
  const pdf::TextExtractor extractor(saved);
  // The whole name must come back in the order typed, although the pieces that run right to left
  // are drawn in another order on the page.
  EXPECT_TRUE(scriptPlain(extractor.text()).contains(mixed)) << extractor.text().toStdString();
  const pdf::TextFinder finder(extractor);
  for (const QString& phrase :
       {QStringLiteral("שָׁלוֹם"), QStringLiteral("مرحبا لا"), QStringLiteral("Ångström שָׁלוֹם"), QStringLiteral("لا ١٢٣"),
        QStringLiteral("١٢٣ नमस्ते"), QStringLiteral("नमस्ते 山田太郎"), QStringLiteral("Dr. Zoë"), mixed}) {
    const QList<pdf::TextMatch> found = finder.find(phrase);
    // Exactly one match: none would mean that the order was lost at a change of script, more than
    // one that some text was read twice.
    ASSERT_EQ(found.size(), 1) << phrase.toStdString();
    // A single rectangle means that the phrase is marked as one piece, even where it crosses from
    // one script to the next.
    EXPECT_EQ(found.first().rectangles.size(), 1) << phrase.toStdString();
  }
}
