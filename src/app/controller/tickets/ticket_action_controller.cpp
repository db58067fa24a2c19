/*
 * Loads the choices for a ticket's status change and posts the chosen ones. A call to open must
 * come first: it sets the ticket id that submit sends and starts loading the three lists and their
 * default choices. After an accepted change, submit starts a refresh of that ticket in the list
 * and goes back there.
 */
#include "app/controller/tickets/ticket_action_controller.h"

#include <QPointer>
#include <exception>

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

TicketActionController::TicketActionController(std::shared_ptr<TicketRepository> ticketRepository)
    : TicketFormController(std::move(ticketRepository)) {}

void TicketActionController::open(qint64 ticketId) {
  ticketId_ = ticketId;
  startDetached(getMaster());
}

QCoro::Task<> TicketActionController::getMaster() {
  QPointer<TicketActionController> self(this);
  isLoading = true;
  const auto repository = ticketRepository;
  TicketMasterModel master;
  try {
    master = co_await repository->getTicketMaster();
  } catch (const std::exception&) {
    // The lists and choices stay as they were; while nothing has been chosen, submit sends
    // nothing.
    co_return;
  }
  if (!self) co_return;
  ticketStatusList.assign(master.ticketStatus);
  selectedTicketStatus = firstOf(master.ticketStatus);
  ticketActionList.assign(master.ticketAction);
  selectedTicketAction = firstOf(master.ticketAction);
  ticketTimeTypeList.assign(master.ticketTimeType);
  selectedTicketTimeType = firstOf(master.ticketTimeType);
  isLoading = false;
}

QCoro::Task<> TicketActionController::submit() {
  QHash<QString, QString> messages;
  // Only the time gets a message here; the comment may be empty.
  if (auto message = emptyValidate(time())) messages.insert(QStringLiteral("time"), *message);
  if (!mayPost(messages)) co_return;
  // The three drop-downs have no check of their own: without a choice nothing is sent.
  if (!selectedTicketStatus() || !selectedTicketAction() || !selectedTicketTimeType()) co_return;
  QPointer<TicketActionController> self(this);
  Submitting submitting(this);
  const auto repository = ticketRepository;
  const auto list = ticketListController;
  // Copied before the wait, so the refresh after it concerns the ticket that was posted even if
  // open is called meanwhile.
  const qint64 ticketId = ticketId_;
  auto model = std::make_shared<TicketStatusModel>();
  model->id = ticketId;
  model->ticketStatus = selectedTicketStatus()->id;
  model->ticketAction = selectedTicketAction()->id;
  model->comment = comment().trimmed();
  model->ticketTime = time().trimmed();
  model->ticketTimeType = selectedTicketTimeType()->id;
  // The post takes no arguments, so its model must be registered first.
  reactive::Container::instance().put(std::move(model));
  TicketStatusResponseModel reply;
  try {
    reply = co_await repository->postTicketStatusUpdate();
  } catch (const std::exception&) {
    co_return;
  }
  if (!self) co_return;
  if (!reply.status) {
    showFailed(reply.message);
    co_return;
  }
  showPageSnackbar(QLatin1String(kSucceededTitle), reply.message);
  // Not awaited, so opening the list does not depend on the refresh finishing.
  startDetached(list->updateTicket(ticketId));
  openTicketList();
}
