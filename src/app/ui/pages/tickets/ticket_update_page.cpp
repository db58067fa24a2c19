/*
 * Builds the update page of one ticket: the id goes into a property and to the controller, and the
 * view on that controller fills the page.
 */
#include "app/ui/pages/tickets/ticket_update_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_update_controller.h"
#include "app/ui/view/tickets/ticket_update_view.h"

TicketUpdatePage::TicketUpdatePage(qint64 ticketId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("ticket_id", ticketId);
  const auto controller = useController<TicketUpdateController>();
  controller->open(ticketId);
  view_ = new TicketUpdateView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

// Reads the property back through QVariant, which gives 0 if it holds no number.
qint64 TicketUpdatePage::ticketId() const { return property("ticket_id").toLongLong(); }
