#pragma once

#include <QList>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "reactive/value.h"

class DashboardRepository;
class UserNotificationModelBox;

// The reports of one header (the page's "notification_id"), or all the user's reports when the
// page has none: loading, the sync question, one report in, one report out, and the focus on
// the report a push message names.
class UserNotificationController : public BaseController {
  Q_OBJECT
 public:
  using Report = std::shared_ptr<UserNotificationModel>;

  UserNotificationController(std::shared_ptr<DashboardRepository> repository, QVariantMap arguments);

  QCoro::Task<> getUserNotificationList(bool fromCache);
  // isSyncing takes the server's answer; a failure is ignored.
  QCoro::Task<> getOnDemandUserNotificationSync(qint64 notificationId);
  // Puts the report at the head of the list; a failure is ignored.
  QCoro::Task<> addUserNotification(qint64 userNotificationId);
  // Removes the report on success; a refusal shows "Failed!" with the server's message.
  QCoro::Task<> deleteUserNotification(qint64 userNotificationId, qint64 notificationId);
  // The report of the first focused report message (inserted at the head when missing), as a
  // list of zero or one; the message's focus is cleared.
  QCoro::Task<QList<Report>> letFocus();

  std::shared_ptr<DashboardRepository> repository;
  std::shared_ptr<UserNotificationModelBox> userNotificationModelBox;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<QList<Report>> userNotificationList;

 protected:
  void onInit() override;
};
