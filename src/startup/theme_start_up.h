#pragma once

#include <memory>

namespace boxstore {
class Box;
}

// Creates the theme holder and then the locale holder from the settings box and
// registers both in the service locator.
void startThemeAndLocale(std::shared_ptr<boxstore::Box> settingsBox);
