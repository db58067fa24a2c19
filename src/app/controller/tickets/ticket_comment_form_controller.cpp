/*
 * Checks the comment, lets the subclass's post send it, and on success starts a refresh of the
 * ticket in the list and goes back there. A failed or refused post returns without opening the
 * list.
 */
#include "app/controller/tickets/ticket_comment_form_controller.h"

#include <QPointer>
#include <exception>

#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"

QCoro::Task<> TicketCommentFormController::submit() {
  QHash<QString, QString> messages;
  if (auto message = emptyValidate(comment())) messages.insert(QStringLiteral("comment"), *message);
  if (!mayPost(messages)) co_return;
  QPointer<TicketCommentFormController> self(this);
  Submitting submitting(this);
  const auto list = ticketListController;
  // Copied before the wait, so the refresh concerns the ticket that was posted.
  const qint64 ticketId = ticketId_;
  TicketReplyModel reply;
  try {
    reply = co_await post(ticketId, comment().trimmed());
  } catch (const std::exception&) {
    co_return;
  }
  if (!self) co_return;
  if (!reply.status) {
    showFailed(reply.message);
    co_return;
  }
  showPageSnackbar(QLatin1String(kSucceededTitle), reply.message);
  startDetached(list->updateTicket(ticketId));
  openTicketList();
}
