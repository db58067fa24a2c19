#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"
#include "pdf/document_check.h"

// Signs a template's signature field in the chosen standard and digest, with a drawn appearance.
class SignPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SignPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// The certificate password setting's default.
inline const QString signPdfCertificatePassword = QStringLiteral("lanterns580");

// Signs the seventh form field of the template with the radio values: crypto 1 CAdES, any other
// CMS; digest 0 SHA-1, 2 SHA-384, 3 SHA-512, any other SHA-256.
// Throws std::runtime_error for a template whose seventh field is no signature field. `undrawn`,
// when given, gets the characters of the appearance no installed font has.
QByteArray makeSignedPdf(const QByteArray& templateBytes, const QByteArray& signatureImage, const QByteArray& pkcs12,
                         const QString& password, int cryptoValue, int digestValue, QString* undrawn = nullptr);
// The same for a template `checked` has passed for editing already.
QByteArray makeSignedPdf(const QByteArray& templateBytes, const QByteArray& signatureImage, const QByteArray& pkcs12,
                         const QString& password, int cryptoValue, int digestValue, QString* undrawn,
                         const pdf::DocumentCheck::Outcome& checked);
