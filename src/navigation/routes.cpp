/*
 * Forwards to the page factories and looks up the navigator, so that callers such as the
 * notification code need neither Navigation nor the container.
 */
#include "navigation/routes.h"

#include "navigation/navigations.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

reactive::Page* createLoginPage(bool biometricOnTap) { return makeLoginPage(biometricOnTap); }

// The Navigation object is a temporary that ends with this statement; only the page it built is
// returned.
reactive::Page* createHomeRouterPage() { return Navigation().build(); }

reactive::Navigator* appNavigator() {
  // The raw pointer keeps nothing alive, so look the navigator up again after a suspension instead
  // of storing it.
  return reactive::Container::instance().findIfRegistered<reactive::Navigator>().get();
}
