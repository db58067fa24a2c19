#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <optional>

namespace platform {

// A push message as the push service delivers it. Title and body are absent when the
// message carries no notification part.
struct PushMessage {
  std::optional<QString> title;
  std::optional<QString> body;
  QMap<QString, QString> data;
  QString messageId;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::PushMessage)
