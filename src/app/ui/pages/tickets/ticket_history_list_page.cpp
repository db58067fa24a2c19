/*
 * Builds the page for one ticket's history: it keeps the id as a property, opens the page's
 * controller with it and fills the page with the view.
 */
#include "app/ui/pages/tickets/ticket_history_list_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_history_list_controller.h"
#include "app/ui/view/tickets/ticket_history_list_view.h"

TicketHistoryListPage::TicketHistoryListPage(qint64 ticketId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("ticket_id", ticketId);
  const auto controller = useController<TicketHistoryListController>();
  // Opened before the view is built, so the view's constructor gets a controller that already has
  // its ticket.
  controller->open(ticketId);
  view_ = new TicketHistoryListView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

qint64 TicketHistoryListPage::ticketId() const { return property("ticket_id").toLongLong(); }
