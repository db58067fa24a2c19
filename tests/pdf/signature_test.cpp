/*
 * Signs form fields with a self-signed certificate and lets outside tools judge the result: pdfsig
 * for validity, qpdf for structure, openssl for the certificate file and the signature's
 * attributes. Most tests start from pdffix::formPdf, draw an appearance or add a field, save, and
 * pass the bytes to pdf::signField. The tests share one generated identity, while each signs a
 * document of its own. Signing again must append to the earlier bytes, which several tests check
 * by comparing the start of the file.
 */
#include "pdf/field_signer.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "pdf/pkcs12_certificate.h"
#include "pdf/signature_appearance.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One identity for the whole program: RSA key generation is slow.
const QByteArray& signatureIdentity() {
  // The static is filled on the first call and kept for the run. Its password must match the one
  // the tests open it with.
  static const QByteArray p12 = pdf::Pkcs12Certificate::createSelfSigned("Ada Nyström", "lanterns580");
  return p12;
}

TEST(PdfPkcs12Certificate, OpensWithItsPasswordAndNamesItsSubject) {
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  EXPECT_EQ(certificate.subjectCommonName(), "Ada Nyström");
  EXPECT_NE(certificate.key(), nullptr);
  // A wrong password and bytes that are no PKCS#12 at all are both reported as runtime_error.
  EXPECT_THROW(pdf::Pkcs12Certificate(signatureIdentity(), "wrong"), std::runtime_error);
  EXPECT_THROW(pdf::Pkcs12Certificate(QByteArray("junk"), "lanterns580"), std::runtime_error);
  // The file is read by OpenSSL's own tool: a standard PKCS#12.
  int code = -1;
  // Only the exit code is of interest, so the certificates go to /dev/null and the keys are left
  // out.
  runPdfTool("openssl", {"pkcs12", "-in", "{}", "-passin", "pass:lanterns580", "-nokeys", "-out", "/dev/null"},
             signatureIdentity(), &code);
  EXPECT_EQ(code, 0);
}

// A transparent picture with one opaque pixel, so the appearance is given an image with an alpha
// channel.
QByteArray signatureImage() {
  QImage image(30, 30, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixelColor(15, 15, Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Draws the appearance first and signs last, because the signature covers the saved bytes and a
// later change to them would break it.
QByteArray signatureSigned(pdf::CryptoStandard standard, pdf::DigestAlgorithm digest) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  const pdf::FormFields fields(doc);
  const pdf::FormField field = fields.field(6);
  // An EXPECT and not an ASSERT, since gtest's fatal assertions return without a value and this
  // function returns bytes.
  EXPECT_EQ(field.kind, pdf::FieldKind::signature);
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  pdf::SignatureAppearance look;
  look.image = signatureImage();
  look.imageRect = QRectF(2, 1, 30, 30);
  look.text =
      "Digitally signed by " + certificate.subjectCommonName() + " \r\nReason: Testing signature \r\nLocation: USA";
  // The text takes what is left beside the image, whose rectangle ends at 32: in the 150 by 40
  // field of formPdf that is 105 by 40.
  look.textRect = QRectF(45, 0, field.size.width() - 45, field.size.height());
  pdf::drawSignatureAppearance(doc, field.name, look);
  return pdf::signField(doc.save(), field.name, certificate, standard, digest);
}

// A standard and digest to sign with, and the words pdfsig is expected to print for them.
struct SignatureCase {
  pdf::CryptoStandard standard;
  pdf::DigestAlgorithm digest;
  const char* hash;
  const char* type;
};

class SignatureKinds : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureKinds, PdfsigFindsAValidSignatureOfTheChosenKind) {
  const SignatureCase c = GetParam();
  const QByteArray bytes = signatureSigned(c.standard, c.digest);
  const QString report = runPdfTool("pdfsig", {"{}"}, bytes);
  EXPECT_TRUE(report.contains("Signature Validation: Signature is Valid.")) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Signing Hash Algorithm: %1").arg(c.hash))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Signature Type: %1").arg(c.type))) << report.toStdString();
  EXPECT_TRUE(report.contains("Signer Certificate Common Name: Ada Nyström")) << report.toStdString();
  // pdfsig prints this when the signed ranges reach the end of the file, so nothing was appended
  // after signing.
  EXPECT_TRUE(report.contains("Total document signed")) << report.toStdString();
  int code = -1;
  runPdfTool("qpdf", {"--check", "{}"}, bytes, &code);
  EXPECT_EQ(code, 0);
  // An incremental update: the unsigned document is the file's start.
  EXPECT_GT(bytes.count("%%EOF"), 1);
}

// Four digests under each of two standards; the signature type depends on the standard alone, the
// hash name on the digest alone.
INSTANTIATE_TEST_SUITE_P(
    Pdf, SignatureKinds,
    ::testing::Values(
        SignatureCase{pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha1, "SHA1", "adbe.pkcs7.detached"},
        SignatureCase{pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256, "SHA-256", "adbe.pkcs7.detached"},
        SignatureCase{pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha384, "SHA-384", "adbe.pkcs7.detached"},
        SignatureCase{pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha512, "SHA-512", "adbe.pkcs7.detached"},
        SignatureCase{pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha1, "SHA1", "ETSI.CAdES.detached"},
        SignatureCase{pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha256, "SHA-256", "ETSI.CAdES.detached"},
        SignatureCase{pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha384, "SHA-384", "ETSI.CAdES.detached"},
        SignatureCase{pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha512, "SHA-512", "ETSI.CAdES.detached"}));

TEST(PdfFieldSigner, CadesCarriesTheSigningCertificateAndTheTimeOnlyInTheDictionary) {
  // PAdES baseline keeps the time in /M; plain CMS may carry the signingTime attribute too.
  for (const auto standard : {pdf::CryptoStandard::cades, pdf::CryptoStandard::cms}) {
    const bool cades = standard == pdf::CryptoStandard::cades;
    SCOPED_TRACE(cades ? "CAdES" : "CMS");
    const QByteArray bytes = signatureSigned(standard, pdf::DigestAlgorithm::sha256);
    const QList<QJsonObject> signatures = pdffix::objectsOfType(bytes, "/Sig");
    ASSERT_EQ(signatures.size(), 1);
    // "u:" is qpdf's mark for a text string, and "D:20" the start of a PDF date in this century.
    EXPECT_TRUE(signatures.first().value("/M").toString().startsWith("u:D:20"));
    const QString contents = signatures.first().value("/Contents").toString();
    ASSERT_TRUE(contents.startsWith("b:"));
    // qpdf gives binary strings as "b:" and hex digits; the mark is cut off before decoding, as
    // openssl expects DER bytes.
    const QByteArray der = QByteArray::fromHex(contents.mid(2).toLatin1());
    const QString printed = runPdfTool("openssl", {"cms", "-cmsout", "-print", "-inform", "DER", "-in", "{}"}, der);
    // Comparing with the flag checks both ways: the attribute must be there for CAdES and missing
    // for CMS. The signing time below is the reverse.
    EXPECT_EQ(printed.contains("id-smime-aa-signingCertificateV2"), cades) << printed.left(2000).toStdString();
    EXPECT_EQ(printed.contains("signingTime"), !cades) << printed.toStdString();
    EXPECT_TRUE(runPdfTool("pdfsig", {"{}"}, bytes).contains("Signature Validation: Signature is Valid."));
  }
  const QByteArray bytes = signatureSigned(pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha256);
  const QList<QJsonObject> signatures = pdffix::objectsOfType(bytes, "/Sig");
  ASSERT_EQ(signatures.size(), 1);
  // The reason and location were given only as appearance text, so the signature dictionary has no
  // entries for them.
  EXPECT_FALSE(signatures.first().contains("/Reason"));
  EXPECT_FALSE(signatures.first().contains("/Location"));
  // The appearance holds the texts the drawn signature shows.
  const QString text = runPdfTool("pdftotext", {"{}", "-"}, bytes);
  EXPECT_TRUE(text.contains("Reason: Testing signature")) << text.toStdString();
  EXPECT_TRUE(text.contains("Location: USA"));
}

TEST(PdfFieldSigner, ASecondSignatureKeepsTheFirstValid) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  // The second field is added before the first signature, so the second signing fills a field that
  // the first one already covers.
  pdf::FormFieldBuilder(doc).addSignature(0, "witness", QRectF(320, 200, 150, 40));
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  const QByteArray once =
      pdf::signField(doc.save(), "signature", certificate, pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha256);
  const QByteArray twice =
      pdf::signField(once, "witness", certificate, pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha384);
  // The first file is the second's start, byte for byte.
  EXPECT_TRUE(twice.startsWith(once));
  const QString report = runPdfTool("pdfsig", {"{}"}, twice);
  // The two signatures differ in standard and digest, so the report also shows that each kept its
  // own type.
  EXPECT_EQ(report.count("Signature Validation: Signature is Valid."), 2) << report.toStdString();
  EXPECT_TRUE(report.contains("Signature Type: ETSI.CAdES.detached")) << report.toStdString();
  EXPECT_TRUE(report.contains("Signature Type: adbe.pkcs7.detached")) << report.toStdString();
  // Only the last signature covers the whole file.
  EXPECT_EQ(report.count("Total document signed"), 1) << report.toStdString();
  // Both stages are checked, so a structural problem can be traced to the signing that brought it
  // in.
  for (const QByteArray& bytes : {once, twice}) {
    int code = -1;
    const QString check = runPdfTool("qpdf", {"--check", "{}"}, bytes, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    EXPECT_FALSE(check.contains("WARNING")) << check.toStdString();
  }
  pdf::LoadedDocument reread(twice);
  const pdf::FormFields fields(reread);
  // Seven fields from formPdf and the added witness.
  EXPECT_EQ(fields.count(), 8);
}

TEST(PdfFieldSigner, ASignedFieldIsRefusedAndItsSignatureStays) {
  const QByteArray once = signatureSigned(pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha256);
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  // Caught by hand and not with EXPECT_THROW, because the message is checked as well; ending
  // without an exception is reported as a failure.
  try {
    pdf::signField(once, "signature", certificate, pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256);
    ADD_FAILURE() << "signed over the first signature";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("already signed")) << e.what();
  }
}

TEST(PdfPkcs12Certificate, ANameTheCertificateCannotCarryIsRefusedOrKeptWhole) {
  // X.509 holds at most 64 characters in a common name; a longer one left the certificate nameless.
  EXPECT_THROW(pdf::Pkcs12Certificate::createSelfSigned(QString(65, 'a'), "pw"), std::invalid_argument);
  EXPECT_THROW(pdf::Pkcs12Certificate::createSelfSigned(QString(), "pw"), std::invalid_argument);
  try {
    // The same refusal again, this time to see that the message tells the user the limit.
    pdf::Pkcs12Certificate::createSelfSigned(QString(65, 'a'), "pw");
  } catch (const std::invalid_argument& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("64")) << e.what();
  }
  // Characters beyond the basic plane, 64 of them at the limit, are kept as they are.
  for (const QString& name : {QStringLiteral("Ada 🖋 Nyström"), QString(63, 'a') + QStringLiteral("😀")}) {
    const pdf::Pkcs12Certificate certificate(pdf::Pkcs12Certificate::createSelfSigned(name, "pw"), "pw");
    EXPECT_EQ(certificate.subjectCommonName(), name);
  }
}

TEST(PdfFieldSigner, TheAppearanceDrawsANameHelveticaCannotEncode) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  pdf::SignatureAppearance look;
  const QString name = QStringLiteral("Zoë Łukasiewicz 王小明 محمد");
  look.text = "Digitally signed by " + name + " \r\nReason: Testing signature";
  look.textRect = QRectF(5, 0, 145, 40);
  pdf::drawSignatureAppearance(doc, "signature", look);
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  const QByteArray bytes =
      pdf::signField(doc.save(), "signature", certificate, pdf::CryptoStandard::cades, pdf::DigestAlgorithm::sha256);
  const QString text = runPdfTool("pdftotext", {"{}", "-"}, bytes);
  // Characters are looked up one at a time, so the test does not depend on the order in which
  // pdftotext gives right-to-left text. All of them fit in a single QChar.
  for (QChar c : name) {
    if (c.isSpace()) continue;
    EXPECT_TRUE(text.contains(c)) << QString(c).toStdString() << " in " << text.toStdString();
  }
  EXPECT_TRUE(text.contains("Reason: Testing signature"));
  EXPECT_TRUE(runPdfTool("pdfsig", {"{}"}, bytes).contains("Signature Validation: Signature is Valid."));
  int code = -1;
  runPdfTool("qpdf", {"--check", "{}"}, bytes, &code);
  EXPECT_EQ(code, 0);
}

TEST(PdfFieldSigner, AnAppearanceAddedToASignedFileIsStoredCompressed) {
  const QByteArray once = signatureSigned(pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256);
  pdf::LoadedDocument doc(once);
  pdf::FormFieldBuilder(doc).addSignature(0, "witness", QRectF(320, 200, 150, 40));
  // A plain picture: its colours take 30,000 bytes as they stand, a few dozen compressed.
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  pdf::SignatureAppearance look;
  look.image = png;
  look.imageRect = QRectF(2, 2, 36, 36);
  look.text = QString("Digitally signed\n").repeated(20);
  look.textRect = QRectF(45, 0, 105, 40);
  pdf::drawSignatureAppearance(doc, "witness", look);
  // An incremental save leaves the signed bytes in place and appends the changes; a full rewrite
  // would invalidate the first signature.
  const QByteArray added = doc.saveIncremental();
  EXPECT_TRUE(added.startsWith(once));
  // The limit is well below the picture's 30,000 raw bytes, so it can be met only if the picture
  // is compressed.
  EXPECT_LT(added.size() - once.size(), 8000) << once.size() << " -> " << added.size();
  const QByteArray twice = pdf::signField(added, "witness", pdf::Pkcs12Certificate(signatureIdentity(), "lanterns580"),
                                          pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256);
  EXPECT_EQ(runPdfTool("pdfsig", {"{}"}, twice).count("Signature Validation: Signature is Valid."), 2);
  // The picture still reads as drawn.
  const QImage page = pdffix::render(twice);
  ASSERT_FALSE(page.isNull());
  // The page is rendered at one pixel per point. The field starts at (320, 200) and the picture
  // covers 2 to 38 within it, so its middle is at (340, 220). Dark blue is (0, 0, 128), which
  // leaves both limits some room for rendering differences.
  const QRgb inside = page.pixel(340, 220);
  EXPECT_LT(qRed(inside), 60);
  EXPECT_GT(qBlue(inside), 100);
}

TEST(PdfFieldSigner, OneChangedByteBreaksTheDigest) {
  QByteArray bytes = signatureSigned(pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256);
  // The value of the name field, found as plain bytes in the file. The check that follows matters,
  // as indexOf gives -1 when it is absent and the write would fall outside the array.
  const qsizetype at = bytes.indexOf("Simone");
  ASSERT_GT(at, 0);
  // One byte replaces another, so offsets and signed ranges stay as they were and only the digest
  // can disagree.
  bytes[at] = 'Z';
  const QString report = runPdfTool("pdfsig", {"{}"}, bytes);
  EXPECT_TRUE(report.contains("Digest Mismatch")) << report.toStdString();
}

// Signing and drawing both refuse a text field with invalid_argument, unlike the runtime_error for
// a field that is already signed.
TEST(PdfFieldSigner, RefusesAFieldThatIsNoSignature) {
  const pdf::Pkcs12Certificate certificate(signatureIdentity(), "lanterns580");
  EXPECT_THROW(
      pdf::signField(pdffix::formPdf(), "name", certificate, pdf::CryptoStandard::cms, pdf::DigestAlgorithm::sha256),
      std::invalid_argument);
  pdf::LoadedDocument doc(pdffix::formPdf());
  EXPECT_THROW(pdf::drawSignatureAppearance(doc, "email", {}), std::invalid_argument);
}

}  // namespace
