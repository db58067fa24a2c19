#include "samples/pdf/digital_signature.h"

#include <QLabel>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <stdexcept>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/field_signer.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "pdf/pkcs12_certificate.h"
#include "pdf/signature_appearance.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_checked_make.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"
#include "samples/pdf/signing_identity.h"

namespace digital_signature_sample {
namespace {

class SignPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to digitally sign the PDF document with .pfx certificates. It also "
                       "supports various digest algorithms and cryptographic standards."),
        {{QStringLiteral("Cryptographic Standard"),
          {QStringLiteral("CMS"), QStringLiteral("CAdES")},
          cryptoValue_,
          [this](int value) { cryptoChanged(value); }},
         {QStringLiteral("Digest Algorithm"),
          {QStringLiteral("SHA1"), QStringLiteral("SHA256"), QStringLiteral("SHA384"), QStringLiteral("SHA512")},
          digestValue_,
          [this](int value) { digestChanged(value); }}},
        {{QStringLiteral("Sign PDF"),
          [this] { startDetached(signPdf(&widget(), cryptoValue_, digestValue_, notice_)); }}},
        model().textColor, model().buttonColor);
    notice_ = pdfUndrawnNotice({});
    frame->addContent(notice_);
    return frame;
  }

 private:
  void cryptoChanged(int value) {
    cryptoValue_ = value;
    setState();
  }
  void digestChanged(int value) {
    digestValue_ = value;
    setState();
  }

  // Takes the options as they are at the press; nothing of the state is touched after the waits.
  // The view and its notice may be gone after each wait: they are reached only through guards.
  static QCoro::Task<void> signPdf(QPointer<QWidget> view, int cryptoValue, int digestValue, QPointer<QLabel> notice) {
    const QByteArray templateBytes = readSampleAsset(QStringLiteral("assets/pdf/digital_signature_template.pdf"));
    const QByteArray image = readSampleAsset(QStringLiteral("images/pdf/signature.png"));
    const QByteArray identity = co_await sampleSigningIdentity(signPdfCertificatePassword);
    // The worker writes `undrawn` before the future ends; the frame holds it across the wait.
    QString undrawn;
    const CheckedPdfMake make = [image, identity, cryptoValue, digestValue, &undrawn](
                                    const QByteArray& bytes, const pdf::DocumentCheck::Outcome& checked) {
      return makeSignedPdf(bytes, image, identity, signPdfCertificatePassword, cryptoValue, digestValue, &undrawn,
                           checked);
    };
    const std::optional<QByteArray> made =
        co_await madeFromCheckedPdf(view, templateBytes, make, QStringLiteral("Digital Signature"));
    if (!made) co_return;
    if (notice) setPdfUndrawnNotice(notice, undrawn);
    co_await FileSaveHelper::saveAndLaunchFile(*made, QStringLiteral("SignedPdf.pdf"));
  }

  int digestValue_ = 1;
  int cryptoValue_ = 1;
  QPointer<QLabel> notice_;  // the screen's, gone when it is rebuilt or closed
};

// Where another signature the size of `field` goes: the first place in its column, below it and
// then above it, that no field of its page covers.
QRectF signPdfFreeSlot(const pdf::FormFields& fields, const pdf::FormField& field, const QSizeF& page) {
  const qreal step = field.bounds.height() + 10;
  auto taken = [&](const QRectF& slot) {
    for (int i = 0; i < fields.count(); ++i) {
      const pdf::FormField other = fields.field(i);
      if (other.page == field.page && other.bounds.intersects(slot)) return true;
    }
    return false;
  };
  const QRectF onPage(QPointF(0, 0), page);
  // Below the field first, then above it.
  for (const qreal direction : {1.0, -1.0})
    for (QRectF slot = field.bounds.translated(0, direction * step); onPage.contains(slot);
         slot.translate(0, direction * step))
      if (!taken(slot)) return slot;
  throw std::runtime_error("The page has no free place left for another signature");
}

pdf::DigestAlgorithm signPdfDigest(int value) {
  switch (value) {
    case 0: return pdf::DigestAlgorithm::sha1;
    case 2: return pdf::DigestAlgorithm::sha384;
    case 3: return pdf::DigestAlgorithm::sha512;
    default: return pdf::DigestAlgorithm::sha256;
  }
}

}  // namespace
}  // namespace digital_signature_sample

QByteArray makeSignedPdf(const QByteArray& templateBytes, const QByteArray& signatureImage, const QByteArray& pkcs12,
                         const QString& password, int cryptoValue, int digestValue, QString* undrawn) {
  return makeSignedPdf(templateBytes, signatureImage, pkcs12, password, cryptoValue, digestValue, undrawn,
                       pdf::LoadedDocument::checkedForEditing(templateBytes));
}

QByteArray makeSignedPdf(const QByteArray& templateBytes, const QByteArray& signatureImage, const QByteArray& pkcs12,
                         const QString& password, int cryptoValue, int digestValue, QString* undrawn,
                         const pdf::DocumentCheck::Outcome& checked) {
  pdf::LoadedDocument document(templateBytes, {}, checked);
  const pdf::FormFields fields(document);
  if (fields.count() < 7 || fields.field(6).kind != pdf::FieldKind::signature)
    throw std::runtime_error("The signature template's seventh field is no signature field");
  const pdf::FormField field = fields.field(6);
  bool documentSigned = false;
  for (int i = 0; i < fields.count(); ++i) documentSigned = documentSigned || fields.field(i).hasSignature;
  const pdf::Pkcs12Certificate certificate(pkcs12, password);

  // A signed field keeps its signature: the new one goes into a field of its own, of the same
  // size, in the next free place on the page, so each signer shows apart.
  QString target = field.name;
  if (field.hasSignature) {
    for (int n = 2; fields.indexOf(target) >= 0; ++n) target = field.name + QString::number(n);
    const QRectF bounds = digital_signature_sample::signPdfFreeSlot(fields, field, document.pageSize(field.page));
    pdf::FormFieldBuilder(document).addSignature(field.page, target, bounds);
  }

  pdf::SignatureAppearance look;
  look.image = signatureImage;
  look.imageRect = QRectF(2, 1, 30, 30);
  look.text = QStringLiteral("Digitally signed by ") + certificate.subjectCommonName() +
              QStringLiteral(" \r\nReason: Testing signature \r\nLocation: USA");
  look.textRect = QRectF(45, 0, field.size.width() - 45, field.size.height());
  look.fontSize = 7;
  const QString notDrawn = pdf::drawSignatureAppearance(document, target, look);
  if (undrawn) *undrawn = notDrawn;

  // A rewritten file would break the signatures already in it: they are added to instead.
  const pdf::CryptoStandard standard = cryptoValue == 1 ? pdf::CryptoStandard::cades : pdf::CryptoStandard::cms;
  return pdf::signField(documentSigned ? document.saveIncremental() : document.save(), target, certificate, standard,
                        digital_signature_sample::signPdfDigest(digestValue));
}

std::unique_ptr<SampleViewState> SignPdf::createState() {
  return std::make_unique<digital_signature_sample::SignPdfState>();
}
