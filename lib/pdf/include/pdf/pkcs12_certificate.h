#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;
struct x509_st;

namespace pdf {

// A signing identity read from PKCS#12 bytes: the private key and its certificate.
class Pkcs12Certificate {
 public:
  // A self-signed RSA-2048 certificate for `commonName`, valid for a year from now, with its key,
  // packed as PKCS#12 under `password`. Slow (key generation): keep it off the UI thread. Throws
  // std::invalid_argument for an empty name or one over 64 characters, which X.509 cannot hold.
  static QByteArray createSelfSigned(const QString& commonName, const QString& password);

  // Throws std::runtime_error when the bytes are no PKCS#12 or the password does not open them.
  Pkcs12Certificate(const QByteArray& pkcs12, const QString& password);
  ~Pkcs12Certificate();
  Pkcs12Certificate(const Pkcs12Certificate&) = delete;
  Pkcs12Certificate& operator=(const Pkcs12Certificate&) = delete;

  QString subjectCommonName() const;
  evp_pkey_st* key() const;
  x509_st* certificate() const;

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
