/*
 * Builds the close request for the shared comment form, whose submit calls post and handles the
 * reply.
 */
#include "app/controller/tickets/ticket_close_controller.h"

#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

TicketCloseController::TicketCloseController(std::shared_ptr<TicketRepository> ticketRepository)
    : TicketCommentFormController(std::move(ticketRepository)) {}

QCoro::Task<TicketReplyModel> TicketCloseController::post(qint64 ticketId, QString comment) {
  auto model = std::make_shared<TicketCloseModel>();
  model->ticketId = ticketId;
  model->workflowId = 0;
  model->comment = std::move(comment);
  // The post below takes no arguments, so the model must be registered before it.
  reactive::Container::instance().put(std::move(model));
  // The frame's own copy keeps the repository alive during the wait.
  const auto repository = ticketRepository;
  co_return co_await repository->postTicketClose();
}
