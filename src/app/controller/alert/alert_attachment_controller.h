#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "reactive/value.h"

class AlertRepository;

// Loads the attachment named by the page's "attachment_id" for the attachment screen.
class AlertAttachmentController : public BaseController {
  Q_OBJECT
 public:
  AlertAttachmentController(std::shared_ptr<AlertRepository> alertRepository, QVariantMap arguments);

  std::shared_ptr<AlertRepository> alertRepository;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::optional<AlertAttachmentsModel>> alertAttachment;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadAttachment();
};
