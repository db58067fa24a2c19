#include "navigation/routes.h"

#include "navigation/navigations.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

reactive::Page* createLoginPage(bool biometricOnTap) { return makeLoginPage(biometricOnTap); }

reactive::Page* createHomeRouterPage() { return Navigation().build(); }

reactive::Navigator* appNavigator() {
  auto& container = reactive::Container::instance();
  return container.isRegistered<reactive::Navigator>() ? container.find<reactive::Navigator>().get() : nullptr;
}
