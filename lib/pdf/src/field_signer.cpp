#include "pdf/field_signer.h"

#include "pdf/pkcs12_certificate.h"

#include <podofo/podofo.h>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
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

std::string signerFieldName(PoDoFo::PdfObject* node) {
  std::string name;
  for (int depth = 0; node && node->IsDictionary() && depth < 32; ++depth) {
    if (const PoDoFo::PdfObject* t = node->GetDictionary().GetKey("T"); t && t->IsString())
      name = name.empty() ? t->GetString().GetStringUtf8() : t->GetString().GetStringUtf8() + "." + name;
    node = node->GetIndirectKey("Parent");
  }
  return name;
}

PoDoFo::PdfAnnotation* signerWidget(PoDoFo::PdfMemDocument& doc, const std::string& fieldName) {
  for (int p = 0; p < doc.GetPageCount(); ++p) {
    PoDoFo::PdfPage* page = doc.GetPage(p);
    for (int a = 0; a < page->GetNumAnnots(); ++a) {
      PoDoFo::PdfAnnotation* annot = page->GetAnnotation(a);
      PoDoFo::PdfObject* object = annot->GetObject();
      if (object->GetIndirectKeyAsName("Subtype") != PoDoFo::PdfName("Widget")) continue;
      PoDoFo::PdfObject* field = object->GetDictionary().HasKey("FT") ? object : object->GetIndirectKey("Parent");
      if (!field || field->GetIndirectKeyAsName("FT") != PoDoFo::PdfName("Sig")) continue;
      if (signerFieldName(object) == fieldName) return annot;
    }
  }
  return nullptr;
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
    if (!CMS_signed_add1_attr_by_NID(signer, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE,
                                     sequence.get(), -1))
      signerFail("Cannot add the signing certificate attribute");
  }
  SignerPtr<BIO> in(BIO_new_mem_buf(data.data(), int(data.size())));
  if (!CMS_final(cms.get(), in.get(), nullptr, flags)) signerFail("Cannot sign the document");
  unsigned char* der = nullptr;
  const int length = i2d_CMS_ContentInfo(cms.get(), &der);
  if (length <= 0) signerFail("Cannot write the signature");
  std::vector<char> out(der, der + length);
  OPENSSL_free(der);
  return out;
}

}  // namespace

QByteArray signField(const QByteArray& pdf, const QString& fieldName, const Pkcs12Certificate& certificate,
                     CryptoStandard standard, DigestAlgorithm digest) {
  try {
    // The parser prints each trailer it reads unless its debug output is off.
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfMemDocument doc;
    doc.LoadFromBuffer(pdf.constData(), long(pdf.size()), true);
    PoDoFo::PdfAnnotation* widget = signerWidget(doc, fieldName.toStdString());
    if (!widget) throw std::invalid_argument("No signature field is named " + fieldName.toStdString());

    PoDoFo::PdfSignatureField field(widget);
    // The date lives in the signature dictionary, which a template's empty field lacks.
    field.EnsureSignatureObject();
    field.SetSignatureDate(PoDoFo::PdfDate());
    if (standard == CryptoStandard::cades)
      field.GetSignatureObject()->GetDictionary().AddKey("SubFilter", PoDoFo::PdfName("ETSI.CAdES.detached"));
    doc.GetAcroForm()->GetObject()->GetDictionary().AddKey("SigFlags", PoDoFo::PdfObject(PoDoFo::pdf_int64(3)));

    PoDoFo::PdfRefCountedBuffer buffer;
    PoDoFo::PdfOutputDevice output(&buffer);
    PoDoFo::PdfSignOutputDevice signedOutput(&output);
    signedOutput.SetSignatureSize(signerReservedBytes);
    field.SetSignature(*signedOutput.GetSignatureBeacon());
    doc.WriteUpdate(&signedOutput, true);
    if (!signedOutput.HasSignaturePosition()) signerFail("Cannot place the signature in the document");
    signedOutput.AdjustByteRange();
    signedOutput.Seek(0);
    std::vector<char> covered;
    char chunk[65536];
    while (const size_t n = signedOutput.ReadForSignature(chunk, sizeof chunk)) covered.insert(covered.end(), chunk, chunk + n);
    const std::vector<char> cms = signerCms(covered, certificate, standard, digest);
    if (cms.size() > signerReservedBytes) signerFail("The signature is larger than its room");
    signedOutput.SetSignature(PoDoFo::PdfData(cms.data(), cms.size()));
    signedOutput.Flush();
    return QByteArray(buffer.GetBuffer(), qsizetype(output.GetLength()));
  } catch (const PoDoFo::PdfError& e) {
    throw std::runtime_error(std::string("Cannot sign the PDF document: ") + PoDoFo::PdfError::ErrorName(e.GetError()));
  }
}

}  // namespace pdf
