/*
 * Encrypts a bundled statement PDF with a chosen algorithm and two passwords, then saves the copy.
 * The state holds the choice and the passwords; a press copies them into a coroutine, which goes
 * through madeFromCheckedPdf and so to makeEncryptedPdf. There the index becomes an
 * EncryptionKind, and the settings are handed over as the loaded document is saved.
 */
#include "samples/pdf/encryption.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/encryption.h"
#include "pdf/loaded_document.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_checked_make.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace encryption_sample {
namespace {

class EncryptPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to encrypt the existing PDF document with encryption standard like "
                       "40-bit RC4, 128-bit RC4, 128-bit AES, 256-bit AES, and advanced encryption standard 256-bit "
                       "AES Revision 6 (PDF 2.0) to protect documents against unauthorized access."),
        {{QStringLiteral("Encryption Type"),
          {QStringLiteral("40-bit RC4"), QStringLiteral("128-bit RC4"), QStringLiteral("128-bit AES"),
           QStringLiteral("256-bit AES"), QStringLiteral("256-bit AES Revision 6")},
          encryptionType_,
          [this](int value) { changed(value); }}},
        {{QStringLiteral("Encrypt PDF"),
          [this] { startDetached(encryptPdf(&widget(), encryptionType_, userPassword_, ownerPassword_)); }}},
        model().textColor, model().buttonColor);
    // These rows show the same strings that a press hands to encryptPdf.
    frame->addContent(pdfValueRow(QStringLiteral("User Password: "), userPassword_, model().textColor));
    frame->addContent(pdfValueRow(QStringLiteral("Owner Password: "), ownerPassword_, model().textColor));
    return frame;
  }

 private:
  void changed(int value) {
    // build passes this index back as the selected option, so it is set before setState.
    encryptionType_ = value;
    setState();
  }

  // Takes the option and passwords as they are at the press; nothing of the state is touched after
  // the wait, and the view only through its guard. The passwords never reach the log.
  static QCoro::Task<void> encryptPdf(QPointer<QWidget> view, int type, QString user, QString owner) {
    const QByteArray statement = readSampleAsset(QStringLiteral("assets/pdf/credit_card_statement.pdf"));
    // Holds its own copies of the option and passwords, so it does not depend on the state still
    // being there when it is called.
    const CheckedPdfMake make = [type, user, owner](const QByteArray& bytes,
                                                    const pdf::DocumentCheck::Outcome& checked) {
      return makeEncryptedPdf(bytes, type, user, owner, checked);
    };
    const std::optional<QByteArray> made =
        co_await madeFromCheckedPdf(view, statement, make, QStringLiteral("Encryption"));
    // Without a result nothing is saved.
    if (made) co_await FileSaveHelper::saveAndLaunchFile(*made, QStringLiteral("EncryptedPDF.pdf"));
  }

  // Index 3 is the fourth option, 256-bit AES.
  int encryptionType_ = 3;
  QString userPassword_ = encryptPdfUserPassword;
  QString ownerPassword_ = encryptPdfOwnerPassword;
};

}  // namespace
}  // namespace encryption_sample

// Runs the editing check itself; a caller that already has an outcome uses the other overload and
// spares a second check.
QByteArray makeEncryptedPdf(const QByteArray& documentBytes, int encryptionType, const QString& userPassword,
                            const QString& ownerPassword) {
  return makeEncryptedPdf(documentBytes, encryptionType, userPassword, ownerPassword,
                          pdf::LoadedDocument::checkedForEditing(documentBytes));
}

QByteArray makeEncryptedPdf(const QByteArray& documentBytes, int encryptionType, const QString& userPassword,
                            const QString& ownerPassword, const pdf::DocumentCheck::Outcome& checked) {
  pdf::Encryption encryption;
  // The indexes are those of the options listed in build. 3 has no case of its own: it takes the
  // default, as does a number out of range, so 7 would also give aes_256.
  switch (encryptionType) {
    case 0: encryption.kind = pdf::EncryptionKind::rc4_40; break;
    case 1: encryption.kind = pdf::EncryptionKind::rc4_128; break;
    case 2: encryption.kind = pdf::EncryptionKind::aes_128; break;
    case 4: encryption.kind = pdf::EncryptionKind::aes_256_r6; break;
    default: encryption.kind = pdf::EncryptionKind::aes_256; break;
  }
  encryption.userPassword = userPassword;
  encryption.ownerPassword = ownerPassword;
  // Both print permissions are granted; the fields not set here keep the defaults of
  // pdf::Encryption.
  encryption.allowPrint = true;
  encryption.allowFullQualityPrint = true;
  pdf::LoadedDocument document(documentBytes, {}, checked);
  // The settings go in with the save; the caller's input bytes are const and stay as they were.
  return document.save(encryption);
}

std::unique_ptr<SampleViewState> EncryptPdf::createState() {
  return std::make_unique<encryption_sample::EncryptPdfState>();
}
