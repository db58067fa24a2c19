/*
 * Loads the history of one ticket in a detached coroutine and publishes the list first and the
 * page state second, so observers of the success state find the entries in place. After the wait
 * nothing is written unless the controller still exists.
 */
#include "app/controller/tickets/ticket_history_list_controller.h"

#include <QPointer>
#include <exception>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/tickets/ticket_repository.h"

TicketHistoryListController::TicketHistoryListController(std::shared_ptr<TicketRepository> ticketRepository)
    : ticketRepository(std::move(ticketRepository)) {}

void TicketHistoryListController::open(qint64 ticketId) { startDetached(getTicket(ticketId)); }

QCoro::Task<> TicketHistoryListController::getTicket(qint64 ticketId) {
  QPointer<TicketHistoryListController> self(this);
  state = TicketPageState::loading();
  const auto repository = ticketRepository;
  try {
    auto history = co_await repository->getTicketHistoryList(ticketId);
    if (!self) co_return;
    // Read before the move, after which `history` no longer tells whether there were entries.
    const bool empty = history.isEmpty();
    historyList.assign(std::move(history));
    state = empty ? TicketPageState::empty() : TicketPageState::success();
  } catch (const std::exception& error) {
    if (self) self->state = TicketPageState::failed(QString::fromUtf8(error.what()));
  }
}
