#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_page_state.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "reactive/list.h"
#include "reactive/value.h"

class TicketRepository;
class TicketStatusController;

// The one ticket list of the app: every ticket as read, and the ones the chosen status shows.
// The forms refresh single tickets through updateTicket and addTicket.
class TicketListController : public BaseController {
  Q_OBJECT
 public:
  explicit TicketListController(std::shared_ptr<TicketRepository> ticketRepository);

  QCoro::Task<> getTickets();
  // With no status chosen (yet, or none to choose) every ticket is shown.
  void filterTickets(const std::optional<TicketStatus>& status);
  // Replaces the ticket where it stands; an id that is not listed changes nothing.
  QCoro::Task<> updateTicket(qint64 recordId);
  // Puts the ticket first, or replaces it where it stands when it is listed already.
  QCoro::Task<> addTicket(qint64 recordId);

  reactive::Value<TicketPageState> state;
  reactive::List<std::shared_ptr<TicketListModel>> ticketList;
  reactive::List<std::shared_ptr<TicketListModel>> filteredTicketList;
  std::shared_ptr<TicketStatusController> statusController;
  std::shared_ptr<TicketRepository> ticketRepository;

 protected:
  void onInit() override;

 private:
  // The fresh ticket, or nothing when it could not be read.
  QCoro::Task<std::shared_ptr<TicketListModel>> readTicket(qint64 recordId);
  // Puts `ticket` in place of every entry of its id; whether there was one.
  bool replaceListed(const std::shared_ptr<TicketListModel>& ticket);
};
