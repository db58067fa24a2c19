#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "reactive/list.h"

// The status-change form: a ticket's new status, the action taken, a comment and the time spent.
class TicketActionController : public TicketFormController {
  Q_OBJECT
 public:
  explicit TicketActionController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: keeps the ticket's id and loads the master data.
  void open(qint64 ticketId);
  QCoro::Task<> submit();

  qint64 ticketId() const { return ticketId_; }

  reactive::Value<QString> comment;
  reactive::Value<QString> time;
  reactive::List<std::shared_ptr<TicketStatus>> ticketStatusList;
  reactive::Value<std::optional<TicketStatus>> selectedTicketStatus;
  reactive::List<std::shared_ptr<TicketAction>> ticketActionList;
  reactive::Value<std::optional<TicketAction>> selectedTicketAction;
  reactive::List<std::shared_ptr<TicketTimeType>> ticketTimeTypeList;
  reactive::Value<std::optional<TicketTimeType>> selectedTicketTimeType;

 private:
  QCoro::Task<> getMaster();

  qint64 ticketId_ = 0;
};
