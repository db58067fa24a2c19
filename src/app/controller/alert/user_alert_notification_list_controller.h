#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "reactive/value.h"

class AlertRepository;

// The user's alerts from the box (or the server when none is stored), then the server's answer
// whether newer ones exist (isSyncing).
class UserAlertNotificationListController : public BaseController {
  Q_OBJECT
 public:
  explicit UserAlertNotificationListController(std::shared_ptr<AlertRepository> alertRepository);

  QCoro::Task<> getUserAlertNotificationList();
  // isSyncing takes the server's answer whether newer alerts exist; a failure is dropped.
  QCoro::Task<> getUserAlertNotificationSync();

  std::shared_ptr<AlertRepository> alertRepository;
  reactive::Value<LoadStatus> status;
  reactive::Value<QList<std::shared_ptr<UserAlertNotificationListModel>>> alerts;

 protected:
  void onInit() override;
};
