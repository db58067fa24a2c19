/*
 * Keeps the ticket id as a property, opens the gallery controller on it and fills the page with
 * the list view.
 */
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"

TicketGalleryListPage::TicketGalleryListPage(qint64 ticketId, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("ticket_id", ticketId);
  const auto controller = useController<TicketGalleryListController>();
  // Opened before the view is built, so the view receives a controller that already has its
  // ticket.
  controller->open(ticketId);
  view_ = new TicketGalleryListView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

// Read back from the property, the page's only copy, as a 64-bit value.
qint64 TicketGalleryListPage::ticketId() const { return property("ticket_id").toLongLong(); }
