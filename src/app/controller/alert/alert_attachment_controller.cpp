#include "app/controller/alert/alert_attachment_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/alert/alert_repository.h"

AlertAttachmentController::AlertAttachmentController(std::shared_ptr<AlertRepository> alertRepository,
                                                     QVariantMap arguments)
    : alertRepository(std::move(alertRepository)), arguments(std::move(arguments)) {}

void AlertAttachmentController::onInit() { startDetached(loadAttachment()); }

QCoro::Task<> AlertAttachmentController::loadAttachment() {
  QPointer<AlertAttachmentController> self(this);
  const auto repository = alertRepository;
  status = LoadStatus::loading();
  isLoading = true;
  const qint64 id = arguments.value(QStringLiteral("attachment_id")).toLongLong();
  try {
    AlertAttachmentsModel attachment = co_await repository->getAlertAttachments(id);
    if (!self) co_return;
    if (attachment.attachment.isEmpty()) {
      status = LoadStatus::empty();
    } else {
      alertAttachment = std::move(attachment);
      status = LoadStatus::success();
    }
  } catch (const std::exception& failure) {
    if (!self) co_return;
    status = LoadStatus::errorOf(failure);
  }
  isLoading = false;
}
