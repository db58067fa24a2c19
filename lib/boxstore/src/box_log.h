/*
 * Lets each including source log through one shared category, lcBoxStore.
 */
#pragma once

#include <QLoggingCategory>

namespace boxstore {

Q_DECLARE_LOGGING_CATEGORY(lcBoxStore)

}  // namespace boxstore
