/*
 * Answers each request at once with absence or refusal and drops the background handler unstored,
 * so callers need no branch for the desktop.
 */
#pragma once

#include "platform/push_client.h"

namespace platform {

// No push messages reach the desktop.
class DesktopPushClient : public PushClient {
  Q_OBJECT
 public:
  using PushClient::PushClient;
  std::optional<QString> token() override { return std::nullopt; }
  bool requestPermission() override { return false; }
  std::optional<PushMessage> initialMessage() override { return std::nullopt; }
  void setBackgroundHandler(BackgroundHandler) override {}
};

}  // namespace platform
