/*
 * Loads one alert attachment for a page and shares the one on show. Initialisation starts the load
 * detached; its outcome goes into status, and alertAttachment is filled only by a non-empty reply.
 * Sharing reads that stored attachment, so it does nothing until a load has succeeded.
 */
#include "app/controller/alert/alert_attachment_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/repository/alert/alert_repository.h"
#include "helpers/share_files.h"

AlertAttachmentController::AlertAttachmentController(std::shared_ptr<AlertRepository> alertRepository,
                                                     QVariantMap arguments)
    : alertRepository(std::move(alertRepository)), arguments(std::move(arguments)) {}

void AlertAttachmentController::onInit() { startDetached(loadAttachment()); }

QCoro::Task<> AlertAttachmentController::loadAttachment() {
  // The page can close during the wait. The QPointer then turns null and no member may be touched,
  // while the local repository copy keeps that object alive for the request.
  QPointer<AlertAttachmentController> self(this);
  const auto repository = alertRepository;
  status = LoadStatus::loading();
  isLoading = true;
  // A missing or non-numeric argument gives id 0, and the request is still sent.
  const qint64 id = arguments.value(QStringLiteral("attachment_id")).toLongLong();
  try {
    AlertAttachmentsModel attachment = co_await repository->getAlertAttachments(id);
    if (!self) co_return;
    if (attachment.attachment.isEmpty()) {
      status = LoadStatus::empty();
    } else {
      // Stored before the status turns to success, so whoever reacts to the status finds the
      // attachment in place.
      alertAttachment = std::move(attachment);
      status = LoadStatus::success();
    }
  } catch (const std::exception& failure) {
    if (!self) co_return;
    status = LoadStatus::errorOf(failure);
  }
  isLoading = false;
}

QCoro::Task<bool> AlertAttachmentController::shareFiles(QRect anchor) {
  QPointer<AlertAttachmentController> self(this);
  const auto& shown = alertAttachment();
  if (!shown) co_return false;
  // Only UserMessage is handled here; another exception travels on to the awaiting caller.
  try {
    switch (shown->attachmentType) {
      case AlertAttachmentType::image: {
        // Made on a worker from copies of the texts; only the page's own state is read after it.
        const QString path = co_await prepareCaptionedImageLater(shown->attachment, shown->attachmentName);
        if (!self) co_return false;
        co_return shareFile(path, anchor);
      }
      case AlertAttachmentType::pdf:
        // Written again from the shown bytes: the file may hold an earlier attachment.
        co_return shareFile(createPDF(shown->attachment), anchor);
      case AlertAttachmentType::none: co_return false;
    }
  } catch (const UserMessage& failure) {
    // Abandoned at the failing step; the user is told why.
    if (self) showPageSnackbar(QLatin1String(kFailedTitle), failure.message());
  }
  co_return false;
}
