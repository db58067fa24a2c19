/*
 * Declares the cancelling variant of the shared comment form, which overrides the title alone.
 */
#pragma once

#include "app/ui/view/tickets/ticket_comment_form_view.h"

class TicketCancelController;

// The form that cancels a ticket.
class TicketCancelView : public TicketCommentFormView {
  Q_OBJECT
 public:
  TicketCancelView(reactive::Page* page, std::shared_ptr<TicketCancelController> controller, QWidget* parent = nullptr);

 protected:
  QString title() const override;
};
