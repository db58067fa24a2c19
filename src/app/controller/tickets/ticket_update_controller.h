#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_edit_form_controller.h"

class TicketListModel;

// The update form: the ticket's texts, priority and purpose to change, its datapoint type and
// datapoint shown as they are.
class TicketUpdateController : public TicketEditFormController {
  Q_OBJECT
 public:
  explicit TicketUpdateController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: loads the master data, then ticket `ticketId`, then its type's datapoints.
  void open(qint64 ticketId);
  QCoro::Task<> submit();

  qint64 ticketId() const { return ticketId_; }
  // The ticket as loaded; null until then or when its load failed.
  const std::shared_ptr<TicketListModel>& ticket() const { return ticket_; }

 private:
  QCoro::Task<> start();
  QCoro::Task<bool> getMaster();
  QCoro::Task<> getTicket();
  QCoro::Task<> getDatapointName();

  qint64 ticketId_ = 0;
  std::shared_ptr<TicketListModel> ticket_;
  QString ticketError_;
};
