#pragma once

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_page_state.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "reactive/list.h"
#include "reactive/value.h"

class TicketRepository;

// The ticket list's status filter: "All Tickets" and the server's statuses, and the chosen one.
// A new choice re-filters the living list controller.
class TicketStatusController : public BaseController {
  Q_OBJECT
 public:
  explicit TicketStatusController(std::shared_ptr<TicketRepository> ticketRepository);

  reactive::Value<TicketPageState> state;
  reactive::List<std::shared_ptr<TicketStatus>> statusList;
  reactive::Value<std::optional<TicketStatus>> selectedStatus;
  std::shared_ptr<TicketRepository> ticketRepository;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> getStatus();
};
