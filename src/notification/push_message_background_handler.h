#pragma once

#include <memory>

#include "platform/push_message.h"

namespace platform {
class LauncherBadge;
}

// The push client's handler for messages that arrive while the program is not in the
// foreground. It runs apart from the main program and shares none of its objects: it opens
// its own preferences and box store on the same folders. When the inbox box is free it adds
// the message itself and sets the launcher badge (when given and supported); when the main
// program holds the inbox open, it hands the message over (RemoteMessageHandover), and the main
// program stores it. Either way the message is kept.
void _pushMessageBackgroundHandler(const platform::PushMessage& message,
                                   const std::shared_ptr<platform::LauncherBadge>& launcherBadge);
