/*
 * Saves a small document under each supported encryption kind and opens it again with the user
 * password, the owner password, a wrong one and none. qpdf reports the revision, cipher and
 * permissions actually written, and the library's own readers show who gets in. The last tests
 * cover a non-ASCII password and input that is no PDF at all.
 */
#include "pdf/encryption.h"
#include "pdf/loaded_document.h"
#include "pdf/text_extractor.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct EncryptionCase {
  pdf::EncryptionKind kind;
  const char* revision;
  const char* method;
};

// Empty on purpose: it only carries the parameter, and the cases come from the instantiation
// below.
class EncryptionKinds : public ::testing::TestWithParam<EncryptionCase> {};

TEST_P(EncryptionKinds, OpensWithEitherPasswordAndAllowsFullQualityPrintingOnly) {
  const EncryptionCase c = GetParam();
  pdf::LoadedDocument doc(pdffix::textPdf({"Statement of account"}));
  pdf::Encryption encryption;
  encryption.kind = c.kind;
  encryption.userPassword = "moonkite@746";
  encryption.ownerPassword = "brackenfel";
  // Only the two print permissions are granted. The others keep their defaults, which the "modify
  // other" check below expects to be denied.
  encryption.allowPrint = true;
  encryption.allowFullQualityPrint = true;
  const QByteArray bytes = doc.save(encryption);

  // The file cannot be read without a password, so qpdf is given the user's here and the owner's
  // for the check further down, which tries both.
  const QString shown = runPdfTool("qpdf", {"--show-encryption", "--password=moonkite@746", "{}"}, bytes);
  EXPECT_TRUE(shown.contains(QStringLiteral("R = %1").arg(c.revision))) << shown.toStdString();
  // RC4 revisions name no method: their revision alone fixes it.
  if (c.method) {
    EXPECT_TRUE(shown.contains(QStringLiteral("stream encryption method: %1").arg(c.method))) << shown.toStdString();
  }
  EXPECT_TRUE(shown.contains("print high resolution: allowed")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("modify other: not allowed")) << shown.toStdString();
  int code = -1;
  runPdfTool("qpdf", {"--check", "--password=brackenfel", "{}"}, bytes, &code);
  EXPECT_EQ(code, 0);

  // The braces matter: with parentheses this statement would declare a variable named bytes
  // instead of opening the file.
  EXPECT_THROW(pdf::TextExtractor{bytes}, std::runtime_error);
  EXPECT_THROW(pdf::TextExtractor(bytes, "wrong"), std::runtime_error);
  EXPECT_TRUE(pdf::TextExtractor(bytes, "moonkite@746").text().contains("Statement of account"));
  EXPECT_EQ(pdf::LoadedDocument(bytes, "brackenfel").pageCount(), 1);
}

// Revisions 5 and 6 share the AESv3 cipher and differ in how the password is hashed, so only the
// revision tells them apart in qpdf's report.
INSTANTIATE_TEST_SUITE_P(Pdf, EncryptionKinds,
                         ::testing::Values(EncryptionCase{pdf::EncryptionKind::rc4_40, "2", nullptr},
                                           EncryptionCase{pdf::EncryptionKind::rc4_128, "3", nullptr},
                                           EncryptionCase{pdf::EncryptionKind::aes_128, "4", "AESv2"},
                                           EncryptionCase{pdf::EncryptionKind::aes_256, "5", "AESv3"},
                                           EncryptionCase{pdf::EncryptionKind::aes_256_r6, "6", "AESv3"}));

// No kind is set, so this also covers the default encryption, with a user password that has a
// character outside ASCII.
TEST(PdfEncryption, AnEditedPasswordIsTheOneThatOpens) {
  pdf::LoadedDocument doc(pdffix::textPdf({"Statement"}));
  pdf::Encryption encryption;
  encryption.userPassword = "Zoë-2026";
  encryption.ownerPassword = "owner";
  const QByteArray bytes = doc.save(encryption);
  EXPECT_THROW(pdf::TextExtractor(bytes, "moonkite@746"), std::runtime_error);
  EXPECT_NO_THROW(pdf::TextExtractor(bytes, "Zoë-2026"));
}

TEST(PdfLoadedDocument, RefusesBytesThatAreNoPdf) {
  EXPECT_THROW(pdf::LoadedDocument(QByteArray("not a pdf")), std::runtime_error);
  EXPECT_THROW(pdf::LoadedDocument{QByteArray{}}, std::runtime_error);
}

}  // namespace
