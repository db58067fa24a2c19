#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class AppRemoteMessageModelBox;
class UserAlertNotificationModelBox;

// The user's writes to the inbox and the alert box that wait for their turn at the alert flows'
// gate: a message's viewed and focused flags, messages deleted, an alert read or deleted on the
// server. Each is kept from the moment it is asked for, one file in a folder beside the boxes, and
// its file goes once it is applied; a quit before its turn leaves it for the next start. Applied
// twice, a write changes nothing more.
class PendingInboxWrites {
 public:
  struct Write {
    enum class Kind { Flags, Delete, AlertGone };
    Kind kind = Kind::Flags;
    QString messageId;  // Flags: the message and its flags as they now are
    bool isViewed = false;
    bool isFocused = false;
    QStringList messageIds;  // Delete
    qint64 alertId = 0;      // AlertGone: leaves the alert box

    static Write flags(const QString& messageId, bool isViewed, bool isFocused);
    static Write deletion(QStringList messageIds);
    static Write alertGone(qint64 alertId);
  };

  // "<store folder>/<box name>.pending", the inbox's box name lower-cased as the store names its
  // files.
  static QString folderFor(const QString& storeFolder, const QString& boxName);

  // Keeps the write; the path of its file, or empty (logged) when it could not be written.
  // `arrival`: its number at the gate, which orders writes kept in the same millisecond.
  static QString keep(const QString& folder, qint64 arrival, const Write& write);

  // Applies the kept writes of the folder up to the one of file `through` (all of them for none),
  // oldest first, removing each file once applied; while a box is closed they stay for a later
  // turn. A file that cannot be read is kept aside under a new name. The caller holds the gate and
  // the boxes.
  static QCoro::Task<> applyKept(QString folder, std::optional<QString> through,
                                 std::shared_ptr<AppRemoteMessageModelBox> inbox,
                                 std::shared_ptr<UserAlertNotificationModelBox> alerts);
  // Applies one write to the boxes that are open: the flags only to a message the inbox still
  // holds (a Sync may have put its own copy in its place). The caller holds the gate and the boxes.
  static QCoro::Task<> apply(Write write, std::shared_ptr<AppRemoteMessageModelBox> inbox,
                             std::shared_ptr<UserAlertNotificationModelBox> alerts);

  // The write as its file holds it, and back; none for a file of another shape.
  static QByteArray encode(const Write& write);
  static std::optional<Write> decode(const QByteArray& bytes);
};
