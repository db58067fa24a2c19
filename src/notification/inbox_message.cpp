/*
 * Converts a push message into a new inbox message, which the caller may still change before
 * storing it, as the foreground path does with isFocused.
 */
#include "notification/inbox_message.h"

#include <QUuid>

std::shared_ptr<AppRemoteMessageModel> inboxMessageOf(const platform::PushMessage& message) {
  auto inbox = std::make_shared<AppRemoteMessageModel>();
  inbox->title = message.title.value_or(QString());
  inbox->body = message.body.value_or(QString());
  // Each key and value is wrapped as a box value, the form in which the hand-over later reads
  // them.
  for (auto it = message.data.cbegin(); it != message.data.cend(); ++it) inbox->data.emplace_back(it.key(), it.value());
  // Converting the same message without an id twice gives two different ids, so the inbox cannot
  // recognise the second as a repeat.
  inbox->messageId =
      message.messageId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : message.messageId;
  return inbox;
}
