#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/data/model/fcm/app_remote_message_model.h"

class AppRemoteMessageModelBox;

// Push messages on their way into an inbox box that another holder has open. The push
// background context must not write to a box file the main program holds: it leaves each
// message as one file (0600, written atomically) in the box's hand-over folder next to the
// boxes, and the holder drains the folder into the inbox.
class RemoteMessageHandover {
 public:
  // "<store folder>/<box name>.handover", the box name lower-cased as the store names its files.
  static QString folderFor(const QString& storeFolder, const QString& boxName);

  // The path of the message's file, or empty (logged) when it could not be written. `arrival`: the
  // writer's number of it, which orders messages written in the same millisecond.
  static QString write(const QString& folder, const AppRemoteMessageModel& message, qint64 arrival = 0);
  // The newest handed-over file now, or none.
  static std::optional<QString> newest(const QString& folder);

  // Adds the handed-over messages up to the file `through` (every one for none) to the open inbox,
  // oldest first, under the inbox's duplicate rule; each file goes once its message is stored. A
  // file that cannot be read is kept aside under a new name. Gives the number of messages taken
  // (stored or found already there).
  static QCoro::Task<int> drainInto(std::shared_ptr<AppRemoteMessageModelBox> inbox, QString folder,
                                    std::optional<QString> through = std::nullopt);

  // The message as a handed-over file holds it, and back; null for a file of another shape.
  static QByteArray encode(const AppRemoteMessageModel& message);
  static std::shared_ptr<AppRemoteMessageModel> decode(const QByteArray& bytes);
};
