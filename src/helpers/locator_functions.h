#pragma once

#include <memory>

namespace platform {
class BiometricAuthenticator;
}

// Registers the fifteen box wrappers in the dependency container, each created now
// with the preferences wrapper. A second call keeps the first registrations.
void registerBoxWrappers();

// The platform's fingerprint or face check registered in the container, or the desktop's,
// which has none.
std::shared_ptr<platform::BiometricAuthenticator> biometricAuthenticator();
