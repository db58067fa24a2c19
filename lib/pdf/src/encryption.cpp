/*
 * Translates the chosen encryption kind, passwords and print permissions into the matching qpdf
 * writer call. apply() asks revision() which encoding the passwords need, then switches on the
 * kind again to pick the setter, so a new kind needs a case in both switches. Apart from printing
 * and accessibility, the permissions passed are fixed to refusal.
 */
#include "pdf/encryption.h"

#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

namespace pdf {

int Encryption::revision() const {
  switch (kind) {
    case EncryptionKind::rc4_40: return 2;
    case EncryptionKind::rc4_128: return 3;
    case EncryptionKind::aes_128: return 4;
    case EncryptionKind::aes_256: return 5;
    case EncryptionKind::aes_256_r6: return 6;
  }
  // Reached only by a value outside the enumeration.
  return 6;
}

void Encryption::apply(QPDFWriter& writer) const {
  // Revisions up to 4 take passwords in PDFDocEncoding, 5 and 6 in UTF-8.
  const std::string user8 = userPassword.toStdString();
  const std::string owner8 = ownerPassword.toStdString();
  const std::string user = revision() <= 4 ? QUtil::utf8_to_pdf_doc(user8) : user8;
  const std::string owner = revision() <= 4 ? QUtil::utf8_to_pdf_doc(owner8) : owner8;
  // allowPrint decides first: without it, allowFullQualityPrint has no effect.
  const qpdf_r3_print_e print = !allowPrint ? qpdf_r3p_none : allowFullQualityPrint ? qpdf_r3p_full : qpdf_r3p_low;
  // Accessibility stays on: readers for the blind may extract text whatever the owner chose.
  switch (kind) {
    case EncryptionKind::rc4_40:
      // Revision 2 has a single print flag, so low and full quality are the same here.
      writer.setR2EncryptionParametersInsecure(user.c_str(), owner.c_str(), allowPrint, false, false, false);
      break;
    case EncryptionKind::rc4_128:
      writer.setR3EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, false, false, false, false, false,
                                               print);
      break;
    case EncryptionKind::aes_128:
      // The last two arguments encrypt the metadata as well and select AES instead of RC4.
      writer.setR4EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, false, false, false, false, false,
                                               print, true, true);
      break;
    case EncryptionKind::aes_256:
      writer.setR5EncryptionParameters(user.c_str(), owner.c_str(), true, false, false, false, false, false, print,
                                       true);
      break;
    case EncryptionKind::aes_256_r6:
      writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, false, false, false, false, false, print,
                                       true);
      break;
  }
}

}  // namespace pdf
