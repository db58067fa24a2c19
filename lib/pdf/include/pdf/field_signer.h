#pragma once

#include <QByteArray>
#include <QString>

namespace pdf {

class Pkcs12Certificate;

enum class CryptoStandard { cms, cades };
enum class DigestAlgorithm { sha1, sha256, sha384, sha512 };

// Signs the named signature field as an incremental update of `pdf`: the signature covers every
// byte but its own, detached, in CMS (adbe.pkcs7.detached) or CAdES (ETSI.CAdES.detached, with
// the signing certificate v2 attribute). It carries no reason or location of its own.
// Throws std::invalid_argument when no signature field has the name, std::runtime_error when the
// field is already signed or the document or the signing fails.
QByteArray signField(const QByteArray& pdf, const QString& fieldName, const Pkcs12Certificate& certificate,
                     CryptoStandard standard, DigestAlgorithm digest);

}  // namespace pdf
