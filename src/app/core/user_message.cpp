/*
 * Keeps the text in a second, std::string form that what() can point into.
 */
#include "app/core/user_message.h"

UserMessage::UserMessage(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}
