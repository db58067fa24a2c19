#pragma once

#include <memory>

#include "app/data/model/fcm/app_remote_message_model.h"
#include "platform/push_message.h"

// The inbox message of a push message: its notification's title and body ("" when absent),
// its data map as it came, neither viewed nor focused, keyed by the message id (a fresh random
// id when the message has none, so such messages do not overwrite each other).
std::shared_ptr<AppRemoteMessageModel> inboxMessageOf(const platform::PushMessage& message);
