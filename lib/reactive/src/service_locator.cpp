/*
 * Builds the shared locator on the first call to instance().
 */
#include "reactive/service_locator.h"

namespace reactive {

ServiceLocator& ServiceLocator::instance() {
  static ServiceLocator locator;
  return locator;
}

}  // namespace reactive
