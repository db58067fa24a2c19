#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_page_state.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_gallery_model.h"
#include "reactive/list.h"

class TicketRepository;

// A ticket's images, loaded once per opening.
class TicketGalleryListController : public BaseController {
  Q_OBJECT
 public:
  explicit TicketGalleryListController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: loads the gallery of ticket `ticketId`.
  void open(qint64 ticketId);

  reactive::Value<TicketPageState> state;
  reactive::List<std::shared_ptr<TicketGalleryModel>> galleryList;
  std::shared_ptr<TicketRepository> ticketRepository;

 private:
  QCoro::Task<> getList(qint64 ticketId);
};
