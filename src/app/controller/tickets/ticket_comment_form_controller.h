#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/data/model/tickets/ticket_reply_model.h"

// A form that ends a ticket with a comment; the cancel and close forms differ only in their post.
class TicketCommentFormController : public TicketFormController {
  Q_OBJECT
 public:
  void open(qint64 ticketId) { ticketId_ = ticketId; }
  QCoro::Task<> submit();

  qint64 ticketId() const { return ticketId_; }

  reactive::Value<QString> comment;

 protected:
  using TicketFormController::TicketFormController;

  // Registers the form's request for ticket `ticketId` and posts it. Touches no member after the wait.
  virtual QCoro::Task<TicketReplyModel> post(qint64 ticketId, QString comment) = 0;

 private:
  qint64 ticketId_ = 0;
};
