/*
 * Mirrors an alert's arguments into properties, opens the controller with them and fills the page
 * with the form.
 */
#include "app/ui/pages/tickets/ticket_add_page.h"

#include <QVBoxLayout>

#include "app/controller/tickets/ticket_add_controller.h"
#include "app/ui/view/tickets/ticket_add_view.h"

TicketAddPage::TicketAddPage(std::optional<TicketAddArguments> arguments, QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // Without arguments none of these properties exists, and the controller is still opened, with an
  // empty optional.
  if (arguments) {
    setProperty("subject", arguments->subject);
    setProperty("description", arguments->description);
    setProperty("datapoint_type_id", arguments->datapointTypeId);
    setProperty("datapoint_id", arguments->datapointId);
    if (arguments->image) setProperty("image", *arguments->image);
  }
  const auto controller = useController<TicketAddNewController>();
  // The arguments are moved away here, so the properties must be set before this and nothing may
  // read them after it.
  controller->open(std::move(arguments));
  view_ = new TicketAddNewView(this, controller, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
