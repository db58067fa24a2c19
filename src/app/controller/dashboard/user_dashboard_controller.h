#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "reactive/value.h"

class DashboardRepository;
class UserNotificationController;

// Produces a fresh report for the subscription of the page's "notification_user_id" and records
// it in the report list and in its header.
class UserDashboardController : public BaseController {
  Q_OBJECT
 public:
  UserDashboardController(std::shared_ptr<DashboardRepository> repository, QVariantMap arguments);

  std::shared_ptr<DashboardRepository> repository;
  std::shared_ptr<UserNotificationController> userNotificationController;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::optional<UserDashboardModel>> userDashboard;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadImage();
};
