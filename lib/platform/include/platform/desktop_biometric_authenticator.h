#pragma once

#include "platform/biometric_authenticator.h"

namespace platform {

// The desktop offers no biometric check.
class DesktopBiometricAuthenticator : public BiometricAuthenticator {
 public:
  bool canAuthenticate() const override { return false; }
  bool authenticate(const QString&) override { return false; }
};

}  // namespace platform
