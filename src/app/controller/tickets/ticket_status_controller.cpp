/*
 * Builds the choices of the ticket list's filter from the master data and passes a new choice on
 * to the list controller if that one exists. onInit subscribes before it starts the load, so the
 * first choice made by getStatus also goes through the filter.
 */
#include "app/controller/tickets/ticket_status_controller.h"

#include <QPointer>

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

TicketStatusController::TicketStatusController(std::shared_ptr<TicketRepository> ticketRepository)
    : ticketRepository(std::move(ticketRepository)) {}

void TicketStatusController::onInit() {
  selectedStatus.subscribe(this, [](const std::optional<TicketStatus>& status) {
    // Only a living list is re-filtered: a lookup here would bring a removed one back.
    auto& container = reactive::Container::instance();
    if (status && container.isBuilt<TicketListController>())
      container.find<TicketListController>()->filterTickets(status);
  });
  startDetached(getStatus());
}

QCoro::Task<> TicketStatusController::getStatus() {
  QPointer<TicketStatusController> self(this);
  state = TicketPageState::loading();
  const auto repository = ticketRepository;
  try {
    const TicketMasterModel master = co_await repository->getTicketMaster();
    if (!self) co_return;
    if (master.ticketStatus.isEmpty()) {
      state = TicketPageState::empty();
      co_return;
    }
    // The id 0 makes filterTickets show everything. Two server statuses give three entries, this
    // one first.
    QList<std::shared_ptr<TicketStatus>> statuses{
        std::make_shared<TicketStatus>(TicketStatus{0, QStringLiteral("All Tickets")})};
    statuses += master.ticketStatus;
    statusList.assign(statuses);
    // Set after statusList, so the choice is already among the listed entries when subscribers
    // hear of it.
    selectedStatus = *statuses.first();
    state = TicketPageState::success();
  } catch (const std::exception& error) {
    if (self) self->state = TicketPageState::failed(QString::fromUtf8(error.what()));
  }
}
