/*
 * Fetches the gallery entries of one ticket in a detached coroutine and publishes them with a page
 * state. The controller may be deleted while the request runs, so members are touched after the
 * wait only if the guard pointer is still set.
 */
#include "app/controller/tickets/ticket_gallery_list_controller.h"

#include <QPointer>
#include <exception>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/tickets/ticket_repository.h"

TicketGalleryListController::TicketGalleryListController(std::shared_ptr<TicketRepository> ticketRepository)
    : ticketRepository(std::move(ticketRepository)) {}

void TicketGalleryListController::open(qint64 ticketId) { startDetached(getList(ticketId)); }

QCoro::Task<> TicketGalleryListController::getList(qint64 ticketId) {
  QPointer<TicketGalleryListController> self(this);
  state = TicketPageState::loading();
  // The local pointer keeps the repository alive for the awaited call even if this controller is
  // destroyed meanwhile.
  const auto repository = ticketRepository;
  try {
    auto gallery = co_await repository->getTicketGallery(ticketId);
    if (!self) co_return;
    if (gallery.isEmpty()) {
      state = TicketPageState::empty();
      co_return;
    }
    galleryList.assign(std::move(gallery));
    state = TicketPageState::success();
  } catch (const std::exception& error) {
    if (self) self->state = TicketPageState::failed(QString::fromUtf8(error.what()));
  }
}
