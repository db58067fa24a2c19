/*
 * Keeps the message as UTF-8, the encoding message() converts it back from.
 */
#include "app/data/model/shared/format_error.h"

FormatError::FormatError(const QString& message) : std::runtime_error(message.toStdString()) {}
