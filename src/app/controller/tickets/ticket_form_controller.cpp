/*
 * Decides whether a ticket form may post, reports the outcome and looks up master-data entries for
 * preselection. A form calls mayPost before it posts; a failed reply leads to showFailed, a
 * successful one to openTicketList. The lookups return copies, so a choice outlives the list it
 * came from.
 */
#include "app/controller/tickets/ticket_form_controller.h"

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/page_snackbar.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

TicketFormController::TicketFormController(std::shared_ptr<TicketRepository> ticketRepository)
    : ticketRepository(std::move(ticketRepository)),
      ticketListController(reactive::Container::instance().find<TicketListController>()) {}

bool TicketFormController::mayPost(const QHash<QString, QString>& messages) {
  if (isSubmitting()) return false;
  // Assigned even when empty, so messages from an earlier Submit disappear once the fields pass.
  checkMessages = messages;
  return messages.isEmpty();
}

void TicketFormController::showFailed(const QString& message) {
  showPageSnackbar(QLatin1String(kFailedTitle), message);
}

void TicketFormController::openTicketList() {
  if (reactive::Navigator* navigator = appNavigator()) navigator->replace(makeTicketListPage());
}

std::optional<TicketMasterItem> TicketFormController::itemOf(const ItemList& items, qint64 id) {
  for (const auto& item : items)
    if (item->id == id) return *item;
  return std::nullopt;
}

std::optional<TicketMasterItem> TicketFormController::firstOf(const ItemList& items) {
  if (items.isEmpty()) return std::nullopt;
  return *items.first();
}
