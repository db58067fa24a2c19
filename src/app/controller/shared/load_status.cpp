/*
 * Turns a caught exception into an error status, taking a UserMessage's own text before what().
 */
#include "app/controller/shared/load_status.h"

#include "app/core/user_message.h"

LoadStatus LoadStatus::errorOf(const std::exception& failure) {
  if (const auto* message = dynamic_cast<const UserMessage*>(&failure)) return error(message->message());
  return error(QString::fromUtf8(failure.what()));
}
