/*
 * A biometric prompt for tests: it passes only while both flags are set, and records each reason
 * even when it refuses.
 */
#pragma once

#include <QStringList>

#include "platform/biometric_authenticator.h"

namespace platform {

class FakeBiometricAuthenticator : public BiometricAuthenticator {
 public:
  bool canAuthenticate() const override { return available; }
  bool authenticate(const QString& reason) override {
    reasons.append(reason);
    return available && passes;
  }

  bool available = true;
  bool passes = true;
  QStringList reasons;
};

}  // namespace platform
