#pragma once

#include "app/controller/tickets/ticket_comment_form_controller.h"

// The form that closes a ticket with a comment.
class TicketCloseController : public TicketCommentFormController {
  Q_OBJECT
 public:
  explicit TicketCloseController(std::shared_ptr<TicketRepository> ticketRepository);

 protected:
  QCoro::Task<TicketReplyModel> post(qint64 ticketId, QString comment) override;
};
