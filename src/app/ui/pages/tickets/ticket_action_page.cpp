/*
 * Keeps the ticket id as a property, opens the controller on it and fills the page with the form.
 */
#include "app/ui/pages/tickets/ticket_action_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_action_controller.h"
#include "app/ui/view/tickets/ticket_action_view.h"

TicketActionPage::TicketActionPage(qint64 ticketId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("ticket_id", ticketId);
  const auto controller = useController<TicketActionController>();
  // Opened before the view is built, so the view receives a controller that already has its
  // ticket.
  controller->open(ticketId);
  view_ = new TicketActionView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

// Read back from the property, the page's only copy.
qint64 TicketActionPage::ticketId() const { return property("ticket_id").toLongLong(); }
