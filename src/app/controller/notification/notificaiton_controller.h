#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "reactive/value.h"

class AlertRepository;

// The notification screen's state: the user's inbox, the message each tab shows the alert of,
// reading, deleting, the focused message and the Sync that rebuilds the inbox from the server.
// Row changes are signalled one by one, so a long list redraws only what changed.
class NotificationController : public BaseController {
  Q_OBJECT
 public:
  using Message = std::shared_ptr<AppRemoteMessageModel>;
  using Alert = std::shared_ptr<UserAlertNotificationListModel>;

  explicit NotificationController(std::shared_ptr<AlertRepository> repository);

  const QList<Message>& notifications() const { return notifications_; }

  // Loads the inbox into notifications() (status success or empty); the first message of each
  // type selects itself for its tab when that tab has no selection.
  void getNotifications();
  // The alert of the tab's selected message (type 1 alerts, 2 reports): none or one.
  QCoro::Task<QList<Alert>> getNotification(int type);
  // Marks the message viewed (telling the server once), selects it for its tab; its type, or 0
  // when it is not listed.
  int readNotification(const QString& messageId);
  // The alert of the newest focused message (none or one); clears that focus once the alert is
  // found. isLoading ends in every outcome.
  QCoro::Task<QList<Alert>> letFocus();
  // Removes the message from the list and the inbox.
  void deleteNotification(const QString& messageId);
  // deleteNotification for several messages, in one pass over the list.
  void deleteNotifications(const QSet<QString>& messageIds);
  QCoro::Task<> readAlertNotification(qint64 id);
  QCoro::Task<> deleteAlertNotification(qint64 id);
  QCoro::Task<> deleteAllAlertNotification(QList<qint64> ids);
  // Empties the list at once (status loading), downloads every alert, and only then empties and
  // refills the inbox and the alert box, and loads the list again. A failure stops the turning,
  // shows "Failed!" with its message and loads the list from what the inbox then holds. Does
  // nothing while a Sync or another flow over the boxes is under way (isSyncing then).
  QCoro::Task<> syncNotifications();

  static int messageType(const AppRemoteMessageModel& message);
  static qint64 notificationId(const AppRemoteMessageModel& message);

  std::shared_ptr<AlertRepository> repository;
  reactive::Value<LoadStatus> status;
  reactive::Value<qint64> selectedAlertId{0};
  reactive::Value<qint64> selectedReportId{0};

 signals:
  // The whole list was replaced.
  void notificationsReset();
  // One message changed in place (read).
  void messageChanged(const QString& messageId);
  void messagesRemoved(const QStringList& messageIds);

 protected:
  void onInit() override;

 private:
  QCoro::Task<> updateAlert(qint64 id, bool isDeleted, bool isMultipleDelete, QList<qint64> ids);
  // isSyncing, with the list emptied and the status loading until the Sync ends.
  void showSyncUnderWay();

  QList<Message> notifications_;
  bool ownSync_ = false;  // the Sync under way is this controller's own
};
