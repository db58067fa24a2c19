/*
 * Gives the theme and locale holders the same settings box, so both share one store, and makes
 * each reachable through the process-wide locator.
 */
#include "startup/theme_start_up.h"

#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "boxstore/box.h"
#include "reactive/service_locator.h"

void startThemeAndLocale(std::shared_ptr<boxstore::Box> settingsBox) {
  auto& locator = reactive::ServiceLocator::instance();
  locator.registerSingleton<MyTheme>(std::make_shared<MyTheme>(settingsBox));
  locator.registerSingleton<MyLocale>(std::make_shared<MyLocale>(settingsBox));
}
