#include "pdf/field_signer.h"

#include "pdf/loaded_document.h"
#include "pdf/pkcs12_certificate.h"
#include "incremental_update.h"

#include <QDateTime>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

namespace pdf {

namespace {

// Room for the CMS: an RSA-2048 signature with its certificate and attributes takes about 2 KB.
constexpr size_t signerReservedBytes = 8192;

struct SignerFree {
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
  void operator()(ESS_SIGNING_CERT_V2* p) const { ESS_SIGNING_CERT_V2_free(p); }
  void operator()(ASN1_STRING* p) const { ASN1_STRING_free(p); }
};
template <typename T>
using SignerPtr = std::unique_ptr<T, SignerFree>;

[[noreturn]] void signerFail(const std::string& what) {
  ERR_clear_error();
  throw std::runtime_error(what);
}

const EVP_MD* signerDigest(DigestAlgorithm digest) {
  switch (digest) {
    case DigestAlgorithm::sha1: return EVP_sha1();
    case DigestAlgorithm::sha256: return EVP_sha256();
    case DigestAlgorithm::sha384: return EVP_sha384();
    case DigestAlgorithm::sha512: return EVP_sha512();
  }
  return EVP_sha256();
}

// The field dictionary of the named signature field (the one holding /FT /Sig), or null.
QPDFObjectHandle signerField(QPDF& qpdf, const std::string& fieldName) {
  QPDFAcroFormDocumentHelper form(qpdf);
  for (QPDFFormFieldObjectHelper field : form.getFormFields())
    if (field.getFieldType() == "/Sig" && field.getFullyQualifiedName() == fieldName) {
      QPDFObjectHandle node = field.getObjectHandle();
      while (!node.hasKey("/FT") && node.getKey("/Parent").isDictionary()) node = node.getKey("/Parent");
      return node;
    }
  return QPDFObjectHandle::newNull();
}

// The signed attributes encoded as the signature covers them: a DER SET OF, members sorted.
std::string signerAttributesDer(CMS_SignerInfo* signer) {
  std::vector<std::string> members;
  for (int i = 0; i < CMS_signed_get_attr_count(signer); ++i) {
    unsigned char* der = nullptr;
    const int n = i2d_X509_ATTRIBUTE(CMS_signed_get_attr(signer, i), &der);
    if (n <= 0) signerFail("Cannot encode the signed attributes");
    members.emplace_back(reinterpret_cast<char*>(der), size_t(n));
    OPENSSL_free(der);
  }
  std::sort(members.begin(), members.end());
  std::string body;
  for (const std::string& m : members) body += m;
  std::string length;
  if (body.size() < 0x80) {
    length.push_back(char(body.size()));
  } else {
    for (size_t n = body.size(); n; n >>= 8) length.insert(length.begin(), char(n & 0xff));
    length.insert(length.begin(), char(0x80 | length.size()));
  }
  return "\x31" + length + body;
}

// PAdES baseline signatures carry the time in the signature dictionary's /M only: the
// signingTime attribute OpenSSL always adds is taken out and the attributes signed again.
void signerDropSigningTime(CMS_SignerInfo* signer, EVP_PKEY* key, const EVP_MD* md) {
  const int at = CMS_signed_get_attr_by_NID(signer, NID_pkcs9_signingTime, -1);
  if (at < 0) return;
  X509_ATTRIBUTE_free(CMS_signed_delete_attr(signer, at));
  const std::string attributes = signerAttributesDer(signer);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t length = 0;
  if (!context || EVP_DigestSignInit(context.get(), nullptr, md, nullptr, key) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(attributes.data()),
                     attributes.size()) != 1)
    signerFail("Cannot sign the attributes");
  std::vector<unsigned char> signature(length);
  if (EVP_DigestSign(context.get(), signature.data(), &length,
                     reinterpret_cast<const unsigned char*>(attributes.data()), attributes.size()) != 1)
    signerFail("Cannot sign the attributes");
  ASN1_STRING_set(CMS_SignerInfo_get0_signature(signer), signature.data(), int(length));
}

std::vector<char> signerCms(const std::vector<char>& data, const Pkcs12Certificate& certificate,
                            CryptoStandard standard, DigestAlgorithm digest) {
  const int flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  SignerPtr<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
  if (!cms) signerFail("Cannot start the signature");
  CMS_SignerInfo* signer =
      CMS_add1_signer(cms.get(), certificate.certificate(), certificate.key(), signerDigest(digest), flags);
  if (!signer) signerFail("The certificate cannot sign");
  if (standard == CryptoStandard::cades) {
    // CAdES binds the signer's certificate into the signed attributes.
    SignerPtr<ESS_SIGNING_CERT_V2> sc(
        OSSL_ESS_signing_cert_v2_new_init(signerDigest(digest), certificate.certificate(), nullptr, 0));
    unsigned char* der = nullptr;
    const int length = sc ? i2d_ESS_SIGNING_CERT_V2(sc.get(), &der) : -1;
    if (length <= 0) signerFail("Cannot make the signing certificate attribute");
    SignerPtr<ASN1_STRING> sequence(ASN1_STRING_new());
    ASN1_STRING_set(sequence.get(), der, length);
    OPENSSL_free(der);
    if (!CMS_signed_add1_attr_by_NID(signer, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE, sequence.get(), -1))
      signerFail("Cannot add the signing certificate attribute");
  }
  SignerPtr<BIO> in(BIO_new_mem_buf(data.data(), int(data.size())));
  if (!CMS_final(cms.get(), in.get(), nullptr, flags)) signerFail("Cannot sign the document");
  if (standard == CryptoStandard::cades) signerDropSigningTime(signer, certificate.key(), signerDigest(digest));
  unsigned char* der = nullptr;
  const int length = i2d_CMS_ContentInfo(cms.get(), &der);
  if (length <= 0) signerFail("Cannot write the signature");
  std::vector<char> out(der, der + length);
  OPENSSL_free(der);
  return out;
}

// The byte range and the signature written into their rooms: the signature covers every byte but
// its own hex string.
void signerFillIn(QByteArray& out, const QByteArray& byteRangeRoom, qsizetype contentsStart, qsizetype contentsEnd,
                  const Pkcs12Certificate& certificate, CryptoStandard standard, DigestAlgorithm digest) {
  const qsizetype rangeAt = out.indexOf(byteRangeRoom, contentsStart - byteRangeRoom.size() - 20);
  QByteArray range = "[0 " + QByteArray::number(contentsStart) + ' ' + QByteArray::number(contentsEnd) + ' ' +
                     QByteArray::number(out.size() - contentsEnd) + ']';
  range = range.leftJustified(byteRangeRoom.size(), ' ');
  out.replace(rangeAt, range.size(), range);
  std::vector<char> covered(out.constData(), out.constData() + contentsStart);
  covered.insert(covered.end(), out.constData() + contentsEnd, out.constData() + out.size());
  const std::vector<char> cms = signerCms(covered, certificate, standard, digest);
  if (cms.size() > signerReservedBytes) signerFail("The signature is larger than its room");
  const QByteArray hex = QByteArray(cms.data(), qsizetype(cms.size())).toHex();
  out.replace(contentsStart + 1, hex.size(), hex);
}

}  // namespace

QByteArray signField(const QByteArray& pdf, const QString& fieldName, const Pkcs12Certificate& certificate,
                     CryptoStandard standard, DigestAlgorithm digest) {
  // Written by hand as an incremental update: the original bytes stay as they are, so every
  // signature already in the file still covers what it signed.
  std::unique_ptr<LoadedDocument> document;
  try {
    document = std::make_unique<LoadedDocument>(pdf);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Cannot sign the PDF document: ") + e.what());
  }
  QPDF& qpdf = document->qpdf();
  if (qpdf.isEncrypted()) signerFail("Cannot sign an encrypted document");
  QPDFObjectHandle field = signerField(qpdf, fieldName.toStdString());
  if (field.isNull()) throw std::invalid_argument("No signature field is named " + fieldName.toStdString());
  if (!field.isIndirect()) signerFail("The signature field is no object of its own");
  // A new value would orphan the signature there: it would stay in the file, listed by no field.
  if (!field.getKey("/V").isNull())
    signerFail("The signature field " + fieldName.toStdString() + " is already signed: sign another field");

  // The signature dictionary is written by hand below; qpdf only numbers it.
  QPDFObjectHandle signature = qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary());

  // What the update rewrites: the field pointing at its value and, for /SigFlags, the form or
  // the catalog that holds it directly.
  field.replaceKey("/V", signature);
  std::vector<QPDFObjectHandle> changed{field};
  QPDFObjectHandle root = qpdf.getRoot();
  QPDFObjectHandle acroForm = root.getKey("/AcroForm");
  if (!acroForm.isDictionary()) signerFail("The document has no form");
  if (!acroForm.getKey("/SigFlags").isInteger() || acroForm.getKey("/SigFlags").getIntValue() != 3) {
    acroForm.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));
    changed.push_back(acroForm.isIndirect() ? acroForm : root);
  }

  IncrementalUpdate update(pdf, qpdf);
  const QByteArray placeholder(qsizetype(signerReservedBytes * 2), '0');
  const QByteArray byteRangeRoom = "[0 0000000000 0000000000 0000000000]";
  update.writeRaw(
      signature.getObjectID(),
      "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /" +
          QByteArray(standard == CryptoStandard::cades ? "ETSI.CAdES.detached" : "adbe.pkcs7.detached") +
          " /M (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
          "Z) /ByteRange " + byteRangeRoom + " /Contents <" + placeholder + "> >>");
  QByteArray& out = update.bytes();
  const qsizetype contentsStart = out.lastIndexOf(placeholder) - 1;
  const qsizetype contentsEnd = contentsStart + placeholder.size() + 2;
  for (QPDFObjectHandle object : changed) update.write(object);
  update.finish();

  signerFillIn(out, byteRangeRoom, contentsStart, contentsEnd, certificate, standard, digest);
  return out;
}

}  // namespace pdf
