#pragma once

#include <QString>

namespace platform {

// Fingerprint or face check of the device owner.
class BiometricAuthenticator {
 public:
  virtual ~BiometricAuthenticator() = default;
  virtual bool canAuthenticate() const = 0;
  // True when the owner passed the check that `reason` explains.
  virtual bool authenticate(const QString& reason) = 0;
};

}  // namespace platform
