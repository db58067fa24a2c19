#pragma once

#include <QList>
#include <QSet>
#include <utility>
#include <vector>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/data/boxes/record_box.h"
#include "app/data/model/fcm/app_remote_message_model.h"

namespace boxstore {
class Box;
}
namespace platform {
class LauncherBadge;
}

// The local message inbox: box "AppRemoteMessageModelBoxV4_<code>" of AppRemoteMessageModel
// records keyed by messageId. It holds every user's messages of that server; every read is the
// signed-in user's view (data "user_id" equal to the stored "user_id", 0 when absent).
class AppRemoteMessageModelBox : public RecordBox<AppRemoteMessageModel> {
 public:
  explicit AppRemoteMessageModelBox(std::shared_ptr<MyPreferences> preferences);

  // The user's messages, newest data "created_time" (compared as text) first.
  QList<Record> getList() const;
  // Messages of getList() not yet viewed.
  int unViewedCount() const;
  // Phones: sets the launcher badge to unViewedCount() when the launcher shows one.
  QCoro::Task<> updateCount() const;
  // Data "notification_id" of every message of getList(), in list order.
  QList<qint64> getLocalNotificationIds() const;

  // False (and only a badge refresh) when the user's inbox holds a message of the same data
  // "notification_id"; else stores the message and gives true. Visible to the next read at once.
  QCoro::Task<bool> addData(Record message);
  // addData for each message in order, all or nothing: the user's ids are read once on a worker,
  // then the messages are written in slices encoded on a worker (putAllInSlices), and taken back
  // when one fails (which throws). Gives how many were stored.
  QCoro::Task<int> addAllData(QList<Record> messages);
  // addAllData for the messages of `userId`: a flow that began for a user keeps to that user's ids
  // when the session ends or changes while it runs.
  QCoro::Task<int> addAllData(QList<Record> messages, qint64 userId);
  // Stores the message under its messageId, then refreshes the badge.
  QCoro::Task<> putData(Record message);
  // Marks the message viewed and stores it.
  QCoro::Task<> updateView(Record message);
  void setFocused(const Record& message);
  // Clears the focus of this one message.
  void removeAllFocused(const Record& message);
  // Focused messages of getList(), in list order.
  QList<Record> getFocused() const;
  QCoro::Task<> deleteData(QString messageId);
  // Removes every user's messages; the box stays open.
  QCoro::Task<> clearData();

  // The badge updateCount() sets; when unset, the one registered in the dependency container.
  std::shared_ptr<platform::LauncherBadge> launcherBadge;
  // The most bytes one write of addAllData holds (at least a record): a slice whole by default,
  // as the random keys cost a merge over the box's keys at every write.
  qsizetype bytesPerWrite = kWholeSlice;

  // The inbox rules on a box opened elsewhere (the push background context keeps its own store).
  static QList<Record> messagesOf(const boxstore::Box& box, qint64 userId);
  static QList<Record> sortedByCreatedTime(QList<Record> messages);
  static qint64 notificationIdOf(const AppRemoteMessageModel& message);
  // Data "notification_type" as an integer; 0 when absent or not a number.
  static int typeOf(const AppRemoteMessageModel& message);
  // A data value as text (a number in its decimal form); "" when absent.
  static QString dataTextOf(const AppRemoteMessageModel& message, QLatin1String key);
  static int unViewedCountOf(const QList<Record>& messages);
  // True when stored, false for a duplicate notification id of the user.
  static bool addTo(boxstore::Box& box, qint64 userId, const Record& message);
  // The entries addData would store for each message in order (none for a duplicate of the user's
  // stored messages or of an earlier one), with the user's ids gathered once.
  // The data "notification_id" of the user's messages among `values` (a box's, in any order), or
  // none when one id is held twice.
  static std::optional<QSet<qint64>> distinctIdsOf(const std::vector<boxstore::Value>& values, qint64 userId);
  static std::vector<std::pair<boxstore::Key, boxstore::Value>> newEntriesOf(const boxstore::Box& box, qint64 userId,
                                                                             const QList<Record>& messages);

 private:
  // Adds the stored message's notification id when it is the user's.
  static void addHeldId(QSet<qint64>& held, const boxstore::Value& value, qint64 userId);
  // The entries of the messages whose ids are neither held nor met before in the list.
  static std::vector<std::pair<boxstore::Key, boxstore::Value>> entriesNotHeld(QSet<qint64> held,
                                                                               const QList<Record>& messages);

 protected:
  bool isVisible(const AppRemoteMessageModel& record) const override;
};
