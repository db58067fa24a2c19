/*
 * Keeps the ticket id as a property, opens the controller on it and fills the page with the cancel
 * form.
 */
#include "app/ui/pages/tickets/ticket_cancel_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_cancel_controller.h"
#include "app/ui/view/tickets/ticket_cancel_view.h"

TicketCancelPage::TicketCancelPage(qint64 ticketId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("ticket_id", ticketId);
  const auto controller = useController<TicketCancelController>();
  // Opened before the view is built, so the view receives a controller that already has its
  // ticket.
  controller->open(ticketId);
  view_ = new TicketCancelView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

// Read back from the property, the page's only copy.
qint64 TicketCancelPage::ticketId() const { return property("ticket_id").toLongLong(); }
