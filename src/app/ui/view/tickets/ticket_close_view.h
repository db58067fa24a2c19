/*
 * Supplies the title for the shared one-field comment form, which handles the field, the buttons
 * and submitting itself.
 */
#pragma once

#include "app/ui/view/tickets/ticket_comment_form_view.h"

class TicketCloseController;

// The form that closes a ticket.
class TicketCloseView : public TicketCommentFormView {
  Q_OBJECT
 public:
  TicketCloseView(reactive::Page* page, std::shared_ptr<TicketCloseController> controller, QWidget* parent = nullptr);

 protected:
  QString title() const override;
};
