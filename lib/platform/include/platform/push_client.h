#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "platform/push_message.h"

namespace platform {

// The push-messaging client: the device token, the permission to show notifications, and the
// messages: received in the foreground, opened from a notification while running in the
// background, the one that started the program, and those handled in the background.
class PushClient : public QObject {
  Q_OBJECT
 public:
  using BackgroundHandler = std::function<void(const PushMessage&)>;

  using QObject::QObject;
  virtual std::optional<QString> token() = 0;
  virtual bool requestPermission() = 0;
  // The message whose notification the user tapped to start the program, handed out once.
  virtual std::optional<PushMessage> initialMessage() = 0;
  // Runs for messages that arrive while the program is not in the foreground.
  virtual void setBackgroundHandler(BackgroundHandler handler) = 0;

 signals:
  void foregroundMessage(const platform::PushMessage& message);
  void messageOpened(const platform::PushMessage& message);
  void tokenRefreshed(const QString& token);
};

}  // namespace platform
