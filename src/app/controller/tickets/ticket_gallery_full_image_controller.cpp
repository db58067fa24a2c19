/*
 * Loads one full-size gallery image without blocking the caller: open() starts loadImage()
 * detached, and the outcome reaches the screen through `state`. A reply without status, a reply
 * without image data and an exception each lead to their own outcome there.
 */
#include "app/controller/tickets/ticket_gallery_full_image_controller.h"

#include <QPointer>
#include <exception>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/tickets/ticket_repository.h"

TicketGalleryFullImageController::TicketGalleryFullImageController(std::shared_ptr<TicketRepository> ticketRepository)
    : ticketRepository(std::move(ticketRepository)) {}

void TicketGalleryFullImageController::open(const QString& assetGalleryId) { startDetached(loadImage(assetGalleryId)); }

// Taken by value, so the id lives in the coroutine frame for the whole wait.
QCoro::Task<> TicketGalleryFullImageController::loadImage(QString assetGalleryId) {
  QPointer<TicketGalleryFullImageController> self(this);
  state = TicketPageState::loading();
  const auto repository = ticketRepository;
  try {
    TicketGalleryFullImageModel image = co_await repository->getTicketFullImage(assetGalleryId);
    if (!self) co_return;
    if (!image.status) {
      state = TicketPageState::failed(QLatin1String(kStatusFailed));
    } else if (image.image.isEmpty()) {
      state = TicketPageState::empty();
    } else {
      // Stored before `state`, because fullImage is not reactive and observers learn of it from
      // the success state.
      fullImage = std::move(image);
      state = TicketPageState::success();
    }
  } catch (const std::exception& error) {
    if (self) self->state = TicketPageState::failed(QString::fromUtf8(error.what()));
  }
}
