#pragma once

#include <QRect>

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

  // Shares the shown attachment anchored at `anchor`: a picture as "quill_image.png" with its
  // name in a caption band, a PDF as "quill_pdf.pdf" written from the shown bytes first, nothing
  // for any other kind. False (and nothing shared) when a step fails or the controller goes
  // while the picture is made.
  QCoro::Task<bool> shareFiles(QRect anchor);

  std::shared_ptr<AlertRepository> alertRepository;
  QVariantMap arguments;
  reactive::Value<LoadStatus> status;
  reactive::Value<std::optional<AlertAttachmentsModel>> alertAttachment;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> loadAttachment();
};
