/*
 * Builds the ticket list page by handing two controllers to one view that fills it without
 * margins.
 */
#include "app/ui/pages/tickets/ticket_list_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/ui/view/tickets/ticket_list_view.h"

TicketListPage::TicketListPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // The list first: creating it creates the status controller it reads.
  const auto list = useController<TicketListController>();
  // C++ leaves the evaluation order of arguments open, so the list controller needs its own
  // earlier statement.
  view_ = new TicketListView(this, list, useController<TicketStatusController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
