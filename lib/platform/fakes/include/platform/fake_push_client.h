#pragma once

#include "platform/push_client.h"

namespace platform {

// A push client that tests drive: they set the token and the initial message and deliver
// messages to the foreground, as opened notifications or to the background handler.
class FakePushClient : public PushClient {
  Q_OBJECT
 public:
  using PushClient::PushClient;
  std::optional<QString> token() override { return currentToken; }
  bool requestPermission() override {
    ++permissionRequests;
    return permissionGranted;
  }
  std::optional<PushMessage> initialMessage() override { return std::exchange(pendingInitialMessage, std::nullopt); }
  void setBackgroundHandler(BackgroundHandler handler) override { backgroundHandler = std::move(handler); }

  void deliverForeground(const PushMessage& message) { emit foregroundMessage(message); }
  void deliverOpened(const PushMessage& message) { emit messageOpened(message); }
  // False when no background handler is set.
  bool deliverBackground(const PushMessage& message) {
    if (!backgroundHandler) return false;
    backgroundHandler(message);
    return true;
  }

  std::optional<QString> currentToken;
  bool permissionGranted = true;
  int permissionRequests = 0;
  std::optional<PushMessage> pendingInitialMessage;
  BackgroundHandler backgroundHandler;
};

}  // namespace platform
