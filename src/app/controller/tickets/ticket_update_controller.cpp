/*
 * Loads a ticket into the edit form in three dependent steps and posts the changes. The master
 * lists come first because the ticket's ids are looked up in them, and the ticket comes before the
 * datapoints because its type decides which ones are requested. Submit needs the loaded ticket,
 * then runs the field checks, posts, and on success refreshes that entry of the ticket list and
 * leaves the form. The form may be deleted during a wait, so a guard pointer is checked before
 * members are used again.
 */
#include "app/controller/tickets/ticket_update_controller.h"

#include <QPointer>
#include <exception>

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/repository/tickets/ticket_repository.h"

TicketUpdateController::TicketUpdateController(std::shared_ptr<TicketRepository> ticketRepository)
    : TicketEditFormController(std::move(ticketRepository)) {}

void TicketUpdateController::open(qint64 ticketId) {
  ticketId_ = ticketId;
  startDetached(start());
}

QCoro::Task<> TicketUpdateController::start() {
  QPointer<TicketUpdateController> self(this);
  // `self` is read only after the wait for getMaster() has ended, so a form deleted meanwhile is
  // noticed.
  if (!co_await getMaster() || !self) co_return;
  co_await getTicket();
  if (self) startDetached(getDatapointName());
}

QCoro::Task<bool> TicketUpdateController::getMaster() {
  QPointer<TicketUpdateController> self(this);
  isLoading = true;
  const auto repository = ticketRepository;
  TicketMasterModel master;
  try {
    master = co_await repository->getTicketMaster();
  } catch (const std::exception&) {
    co_return false;
  }
  if (!self) co_return false;
  takePrioritiesAndPurposes(master);
  datapointTypeList.assign(master.datapointType);
  selectedDatapointType = firstOf(master.datapointType);
  isLoading = false;
  co_return true;
}

QCoro::Task<> TicketUpdateController::getTicket() {
  QPointer<TicketUpdateController> self(this);
  const auto repository = ticketRepository;
  std::shared_ptr<TicketListModel> ticket;
  QString error;
  try {
    ticket = co_await repository->getTicket(ticketId_);
  } catch (const std::exception& failure) {
    error = QString::fromUtf8(failure.what());
  }
  if (!self) co_return;
  if (!ticket) {
    // Submit posts nothing without the ticket: it would overwrite it with the first items.
    ticketError_ = error;
    co_return;
  }
  ticket_ = ticket;
  subject = ticket->subject;
  description = ticket->description;
  if (auto purpose = itemOf(ticketPurposeList(), ticket->ticketPurposeId)) selectedTicketPurpose = purpose;
  if (auto priority = itemOf(ticketPriorityList(), ticket->ticketPriorityId)) selectedTicketPriority = priority;
  // The type and datapoint cannot be changed here: they stay the ticket's own, listed or not.
  selectedDatapointType = itemOf(datapointTypeList(), ticket->deviceTypeId)
                              .value_or(TicketMasterItem{ticket->deviceTypeId, ticket->deviceType});
}

QCoro::Task<> TicketUpdateController::getDatapointName() {
  // Without a ticket, as after a failed load, there is no type to request datapoints for.
  if (!ticket_ || !selectedDatapointType()) co_return;
  QPointer<TicketUpdateController> self(this);
  isLoading = true;
  const auto repository = ticketRepository;
  const qint64 datapointId = ticket_->datapointId;
  QList<std::shared_ptr<TicketMasterItem>> datapoints;
  try {
    datapoints = co_await repository->getTicketDatapoint(selectedDatapointType()->id);
  } catch (const std::exception&) {
    co_return;
  }
  if (!self) co_return;
  datapointNameList.assign(datapoints);
  // Id 0 chooses no datapoint. For id 42 the matching entry of the reply is taken, or one is built
  // from 42 and the ticket's deviceName.
  if (datapointId != 0)
    selectedDatapointName =
        itemOf(datapoints, datapointId).value_or(TicketMasterItem{datapointId, ticket_->deviceName});
  isLoading = false;
}

QCoro::Task<> TicketUpdateController::submit() {
  if (isSubmitting()) co_return;
  if (!ticket_) {
    // No text is recorded while the ticket is still loading, and Submit then ends silently.
    if (!ticketError_.isEmpty()) showFailed(ticketError_);
    co_return;
  }
  if (!mayPost(checks())) co_return;
  QPointer<TicketUpdateController> self(this);
  // Comes after mayPost, which refuses while isSubmitting is set. Its destructor clears the flag
  // at each exit below, the co_return in the catch block included.
  Submitting submitting(this);
  const auto list = ticketListController;
  TicketNewResponseModel reply;
  try {
    reply = co_await postTicket(ticketId_);
  } catch (const std::exception&) {
    co_return;
  }
  if (!self) co_return;
  if (!reply.status) {
    showFailed(reply.message);
    co_return;
  }
  showPageSnackbar(QLatin1String(kSucceededTitle), reply.message);
  // Runs detached, since the form is replaced next and need not wait for the refreshed ticket.
  startDetached(list->updateTicket(reply.recordId));
  openTicketList();
}
