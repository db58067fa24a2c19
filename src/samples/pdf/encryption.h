#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"
#include "pdf/document_check.h"

// Encrypts a statement with a user and an owner password in one of five kinds.
class EncryptPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("EncryptPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// The password settings' defaults.
inline const QString encryptPdfUserPassword = QStringLiteral("moonkite@746");
inline const QString encryptPdfOwnerPassword = QStringLiteral("brackenfel");

// The document encrypted as the radio value says (0 RC4-40, 1 RC4-128, 2 AES-128, 4 AES-256 R6,
// any other AES-256), printing at full quality allowed.
QByteArray makeEncryptedPdf(const QByteArray& documentBytes, int encryptionType, const QString& userPassword,
                            const QString& ownerPassword);
// The same for a document `checked` has passed for editing already.
QByteArray makeEncryptedPdf(const QByteArray& documentBytes, int encryptionType, const QString& userPassword,
                            const QString& ownerPassword, const pdf::DocumentCheck::Outcome& checked);
