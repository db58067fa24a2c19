#include "app/controller/alert/alert_attachment_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/data/repository/alert/alert_repository.h"
#include "helpers/share_files.h"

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

bool AlertAttachmentController::shareFiles(const QRect& anchor) {
  const auto& shown = alertAttachment();
  if (!shown) return false;
  try {
    switch (shown->attachmentType) {
      case AlertAttachmentType::image:
        return shareFile(prepareCaptionedImage(shown->attachment, shown->attachmentName), anchor);
      case AlertAttachmentType::pdf:
        // Written again from the shown bytes: the file may hold an earlier attachment.
        return shareFile(createPDF(shown->attachment), anchor);
      case AlertAttachmentType::none: return false;
    }
  } catch (const UserMessage&) {
    // Abandoned at the failing step; the user sees nothing, as for every share.
  }
  return false;
}
