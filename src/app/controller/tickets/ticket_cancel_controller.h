#pragma once

#include "app/controller/tickets/ticket_comment_form_controller.h"

// The form that cancels a ticket with a comment.
class TicketCancelController : public TicketCommentFormController {
  Q_OBJECT
 public:
  explicit TicketCancelController(std::shared_ptr<TicketRepository> ticketRepository);

 protected:
  QCoro::Task<TicketReplyModel> post(qint64 ticketId, QString comment) override;
};
