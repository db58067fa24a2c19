/*
 * Defines the category's single instance; logging rules select it by string.
 */
#include "box_log.h"

namespace boxstore {

Q_LOGGING_CATEGORY(lcBoxStore, "veltrane.boxstore")

}  // namespace boxstore
