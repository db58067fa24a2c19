#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_page_state.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_history_model.h"
#include "reactive/list.h"

class TicketRepository;

// A ticket's status changes, loaded once per opening.
class TicketHistoryListController : public BaseController {
  Q_OBJECT
 public:
  explicit TicketHistoryListController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: loads the history of ticket `ticketId`.
  void open(qint64 ticketId);

  reactive::Value<TicketPageState> state;
  reactive::List<std::shared_ptr<TicketHistoryModel>> historyList;
  std::shared_ptr<TicketRepository> ticketRepository;

 private:
  QCoro::Task<> getTicket(qint64 ticketId);
};
