#pragma once

#include <QString>

class QPDFWriter;

namespace pdf {

enum class EncryptionKind { rc4_40, rc4_128, aes_128, aes_256, aes_256_r6 };

// Password security of a saved document: the user password opens it, the owner password lifts
// the permissions. Only what is allowed here is permitted to a user-password reader.
class Encryption {
 public:
  EncryptionKind kind = EncryptionKind::aes_256;
  QString userPassword;
  QString ownerPassword;
  bool allowPrint = false;
  bool allowFullQualityPrint = false;

  // Security handler revision (2 to 6) the kind writes.
  int revision() const;
  void apply(QPDFWriter& writer) const;
};

}  // namespace pdf
