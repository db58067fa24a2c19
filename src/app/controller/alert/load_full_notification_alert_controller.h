#pragma once

#include <QByteArray>
#include <QSize>

#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "reactive/value.h"

class AlertRepository;

// Loads the alert named by the page's "notification_alert_id" for the full-screen chart.
class LoadFullNotificationAlertController : public BaseController {
  Q_OBJECT
 public:
  LoadFullNotificationAlertController(std::shared_ptr<AlertRepository> alertRepository, QVariantMap arguments);

  // Writes the captured chart to "quill_chart.png" and shares it anchored at the top half of a
  // screen of `screenSize`; an empty capture or a failed write shares nothing (false).
  bool shareChartFile(const QByteArray& png, const QSize& screenSize);

  std::shared_ptr<AlertRepository> alertRepository;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::shared_ptr<UserAlertNotificationListModel>> alert;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadChart();
};
