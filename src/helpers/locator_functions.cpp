/*
 * Puts one shared wrapper per box type into the container, and looks up the biometric check there
 * before falling back.
 */
#include "helpers/locator_functions.h"

#include "app/data/boxes/box_wrappers.h"
#include "platform/biometric_authenticator.h"
#include "platform/desktop_biometric_authenticator.h"
#include "reactive/container.h"

void registerBoxWrappers() {
  auto& container = reactive::Container::instance();
  forEachBoxWrapperType([&](auto tag) {
    using W = typename decltype(tag)::type;
    // Leaves only this type's lambda call, keeping its earlier registration.
    if (container.isRegistered<W>()) return;
    std::shared_ptr<MyPreferences> preferences;
    // SettingsModelBox is built with null preferences.
    if constexpr (!std::is_same_v<W, SettingsModelBox>) preferences = container.find<MyPreferences>();
    auto wrapper = std::make_shared<W>(std::move(preferences));
    // The wrapper already exists, so the factory returns the same instance every time.
    container.lazyPut<W>([wrapper] { return wrapper; });
  });
}

std::shared_ptr<platform::BiometricAuthenticator> biometricAuthenticator() {
  if (auto registered = reactive::Container::instance().findIfRegistered<platform::BiometricAuthenticator>())
    return registered;
  // Not registered, so each such call makes a new object.
  return std::make_shared<platform::DesktopBiometricAuthenticator>();
}
