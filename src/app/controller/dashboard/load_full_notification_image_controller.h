#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "reactive/value.h"

class DashboardRepository;

// Loads the report named by the page's "user_notification_id" for the full-screen view.
class LoadFullNotificationImageController : public BaseController {
  Q_OBJECT
 public:
  LoadFullNotificationImageController(std::shared_ptr<DashboardRepository> repository, QVariantMap arguments);

  std::shared_ptr<DashboardRepository> repository;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::optional<LoadFullNotificationImageModel>> fullImage;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadImage();
};
