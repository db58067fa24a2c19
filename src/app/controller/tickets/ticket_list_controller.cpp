/*
 * Keeps the tickets as read in ticketList and derives filteredTicketList from it. A change of
 * ticketList re-filters with the currently chosen status, and the status controller calls
 * filterTickets when the choice changes, so both paths meet there. Single-ticket refreshes read
 * the ticket, then swap or insert it in ticketList and leave the filtered list to the
 * subscription.
 */
#include "app/controller/tickets/ticket_list_controller.h"

#include <QPointer>

#include "app/controller/tickets/ticket_status_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

TicketListController::TicketListController(std::shared_ptr<TicketRepository> ticketRepository)
    : statusController(reactive::Container::instance().find<TicketStatusController>()),
      ticketRepository(std::move(ticketRepository)) {}

void TicketListController::onInit() {
  // Subscribed before the load starts, so the first assignment is already filtered.
  ticketList.subscribe(this, [this](const QList<std::shared_ptr<TicketListModel>>&) {
    filterTickets(statusController->selectedStatus());
  });
  startDetached(getTickets());
}

QCoro::Task<> TicketListController::getTickets() {
  QPointer<TicketListController> self(this);
  state = TicketPageState::loading();
  const auto repository = ticketRepository;
  try {
    auto tickets = co_await repository->getTicketList();
    if (!self) co_return;
    if (tickets.isEmpty()) {
      state = TicketPageState::empty();
      co_return;
    }
    ticketList.assign(std::move(tickets));
    state = TicketPageState::success();
  } catch (const std::exception& error) {
    if (self) self->state = TicketPageState::failed(QString::fromUtf8(error.what()));
  }
}

void TicketListController::filterTickets(const std::optional<TicketStatus>& status) {
  // Id 0 is the "All Tickets" entry that the status controller puts first. Other ids select by
  // ticketStatusId: with status 3 chosen, tickets of status 1, 3 and 3 leave the last two, in
  // their order.
  if (!status || status->id == 0) {
    filteredTicketList.assign(ticketList());
    return;
  }
  QList<std::shared_ptr<TicketListModel>> shown;
  for (const auto& ticket : ticketList())
    if (ticket->ticketStatusId == status->id) shown.append(ticket);
  filteredTicketList.assign(std::move(shown));
}

QCoro::Task<std::shared_ptr<TicketListModel>> TicketListController::readTicket(qint64 recordId) {
  const auto repository = ticketRepository;
  try {
    co_return co_await repository->getTicket(recordId);
  } catch (const std::exception&) {
    // A failed refresh leaves the list as it is; the user is not told.
    co_return std::shared_ptr<TicketListModel>();
  }
}

bool TicketListController::replaceListed(const std::shared_ptr<TicketListModel>& ticket) {
  // Edited as a copy and assigned once, so subscribers see a single change, and none when the id
  // is not listed.
  QList<std::shared_ptr<TicketListModel>> tickets = ticketList();
  bool found = false;
  for (auto& entry : tickets)
    if (entry->recordId == ticket->recordId) {
      entry = ticket;
      found = true;
    }
  if (found) ticketList.assign(std::move(tickets));
  return found;
}

QCoro::Task<> TicketListController::updateTicket(qint64 recordId) {
  QPointer<TicketListController> self(this);
  const auto ticket = co_await readTicket(recordId);
  if (!self || !ticket) co_return;
  replaceListed(ticket);
}

QCoro::Task<> TicketListController::addTicket(qint64 recordId) {
  QPointer<TicketListController> self(this);
  const auto ticket = co_await readTicket(recordId);
  if (!self || !ticket) co_return;
  // The ticket may already be listed, for example by a reload during the wait, so replacement is
  // tried first. With ids 5 and 4 listed, a new 6 gives 6, 5, 4.
  if (!replaceListed(ticket)) ticketList.insert(0, ticket);
  // An empty page would hide the ticket just added; the loading and error states are left alone.
  if (state().status == TicketPageState::Status::empty) state = TicketPageState::success();
}
