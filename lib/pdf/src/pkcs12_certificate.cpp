/*
 * Makes and opens password-protected PKCS#12 bundles of an RSA key and its X.509 certificate,
 * using OpenSSL. createSelfSigned builds a certificate, signs it with its own new key and returns
 * the packed bytes; the constructor unpacks such bytes with their password and keeps the key and
 * certificate for the accessors. OpenSSL objects sit in Pkcs12Ptr, so an exception midway frees
 * them, and OpenSSL failures that throw go through pkcs12Fail.
 */
#include "pdf/pkcs12_certificate.h"

#include <QDateTime>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace pdf {

namespace {

struct Pkcs12Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
template <typename T>
using Pkcs12Ptr = std::unique_ptr<T, Pkcs12Free>;

[[noreturn]] void pkcs12Fail(const char* what) {
  ERR_clear_error();  // the queue would otherwise leak into the next TLS call's report
  throw std::runtime_error(what);
}

void pkcs12Extension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is both issuer and subject, as it signs itself. The "hash" key identifier is
  // computed from the subject's public key, so that key must be set before this runs.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  Pkcs12Ptr<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  // X509_add_ext stores a copy, so ext still owns its extension and frees it.
  if (!ext || !X509_add_ext(cert, ext.get(), -1)) pkcs12Fail("Cannot make the certificate's extensions");
}

}  // namespace

struct Pkcs12Certificate::Data {
  Pkcs12Ptr<EVP_PKEY> key;
  Pkcs12Ptr<X509> cert;
};

QByteArray Pkcs12Certificate::createSelfSigned(const QString& commonName, const QString& password) {
  // X.509 bounds a common name at 64 characters; past that the name was silently left out.
  const qsizetype characters = commonName.toUcs4().size();
  // Code points are counted, not UTF-16 units: a character past U+FFFF takes two QChars but counts
  // as one here.
  if (characters == 0) throw std::invalid_argument("The certificate needs a name");
  if (characters > 64)
    throw std::invalid_argument("The certificate's name has " + std::to_string(characters) +
                                " characters; a certificate holds at most 64");
  Pkcs12Ptr<EVP_PKEY> key(EVP_RSA_gen(2048));
  if (!key) pkcs12Fail("Cannot make an RSA key");
  Pkcs12Ptr<X509> cert(X509_new());
  // X.509 versions count from zero: 2 means v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(QDateTime::currentSecsSinceEpoch()));
  // Validity starts a minute back, so a clock slightly behind this one does not find the
  // certificate not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  // The name belongs to the certificate: entries added to it change the certificate directly, and
  // it must not be freed here.
  X509_NAME* name = X509_get_subject_name(cert.get());
  const QByteArray cn = commonName.toUtf8();
  if (!X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()),
                                  int(cn.size()), -1, 0))
    pkcs12Fail("Cannot put the name into the certificate");
  // Copies the subject, so it has to follow the common name's entry; equal names mark the
  // certificate as self-issued.
  X509_set_issuer_name(cert.get(), name);
  pkcs12Extension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  pkcs12Extension(cert.get(), NID_key_usage, "critical,digitalSignature,nonRepudiation");
  pkcs12Extension(cert.get(), NID_subject_key_identifier, "hash");
  // The signature covers every field set above, so signing comes last.
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) pkcs12Fail("Cannot sign the certificate");

  const QByteArray pass = password.toUtf8();
  // AES-256 and SHA-256 for the packing: OpenSSL 3 reads no RC2 without its legacy provider.
  // The packing's label is a BMPString, which OpenSSL refuses characters past U+FFFF for: the
  // label leaves them out, the certificate keeps the whole name.
  QString label;
  for (const char32_t c : commonName.toUcs4())
    if (c <= 0xFFFF) label += QChar(char16_t(c));
  const QByteArray label8 = label.trimmed().toUtf8();
  // A name made only of characters past U+FFFF leaves an empty label, and the bundle then gets
  // none.
  Pkcs12Ptr<PKCS12> p12(PKCS12_create(pass.constData(), label8.isEmpty() ? nullptr : label8.constData(), key.get(),
                                      cert.get(), nullptr, NID_aes_256_cbc, NID_aes_256_cbc, PKCS12_DEFAULT_ITER,
                                      PKCS12_DEFAULT_ITER, 0));
  if (!p12) pkcs12Fail("Cannot pack the certificate");
  Pkcs12Ptr<BIO> out(BIO_new(BIO_s_mem()));
  if (!i2d_PKCS12_bio(out.get(), p12.get())) pkcs12Fail("Cannot write the certificate");
  char* data = nullptr;
  // data points into the BIO's own memory; the QByteArray copies it before out is freed.
  const long size = BIO_get_mem_data(out.get(), &data);
  return QByteArray(data, size);
}

Pkcs12Certificate::Pkcs12Certificate(const QByteArray& pkcs12, const QString& password) : d(std::make_unique<Data>()) {
  // The BIO reads pkcs12 in place, without a copy.
  Pkcs12Ptr<BIO> in(BIO_new_mem_buf(pkcs12.constData(), int(pkcs12.size())));
  Pkcs12Ptr<PKCS12> p12(d2i_PKCS12_bio(in.get(), nullptr));
  if (!p12) pkcs12Fail("The certificate is no PKCS#12 file");
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  const QByteArray pass = password.toUtf8();
  if (!PKCS12_parse(p12.get(), pass.constData(), &key, &cert, &chain))
    pkcs12Fail("The password does not open the certificate");
  // Further certificates in the bundle are dropped; a null chain is allowed.
  sk_X509_pop_free(chain, X509_free);
  // Ownership is taken before the check, so a bundle with only one of the two still has it freed
  // when the throw destroys d.
  d->key.reset(key);
  d->cert.reset(cert);
  if (!key || !cert) pkcs12Fail("The certificate file holds no key and certificate");
}

Pkcs12Certificate::~Pkcs12Certificate() = default;

QString Pkcs12Certificate::subjectCommonName() const {
  X509_NAME* name = X509_get_subject_name(d->cert.get());
  const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (index < 0) return {};
  unsigned char* utf8 = nullptr;
  // OpenSSL allocates the UTF-8 buffer, which has to be released with OPENSSL_free; a negative
  // length means nothing was converted.
  const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
  if (length < 0) return {};
  const QString cn = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
  OPENSSL_free(utf8);
  return cn;
}

// Both accessors lend their pointers: they stay valid only while this object holds them, and
// callers must not free them.
evp_pkey_st* Pkcs12Certificate::key() const { return d->key.get(); }
x509_st* Pkcs12Certificate::certificate() const { return d->cert.get(); }

}  // namespace pdf
