#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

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

  // The record's picture (fetched again, box first) over the caption "type : typeName :
  // notificationName", shared as "quill_image.png" anchored at `anchor`; false when a step fails.
  QCoro::Task<bool> shareFiles(LoadFullNotificationImageModel model, QRect anchor);
  // Writes the captured charts to "quill_chart.png" and shares them anchored at (0, 0) to twice
  // the screen's width by its height; an empty capture shares nothing.
  bool shareChartFile(const QByteArray& png, const QSize& screenSize);

  std::shared_ptr<DashboardRepository> repository;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::optional<LoadFullNotificationImageModel>> fullImage;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadImage();
};
