/*
 * Gives the shared comment form the name and title for cancelling.
 */
#include "app/ui/view/tickets/ticket_cancel_view.h"

#include <QLocale>

#include "app/controller/tickets/ticket_cancel_controller.h"
#include "l10n/app_localizations.h"

TicketCancelView::TicketCancelView(reactive::Page* page, std::shared_ptr<TicketCancelController> controller,
                                   QWidget* parent)
    : TicketCommentFormView(page, std::move(controller), parent) {
  setObjectName(QStringLiteral("ticketCancelView"));
  // Called here because during the base constructor a virtual call would not yet reach this
  // class's title().
  retranslate();
}

QString TicketCancelView::title() const { return AppLocalizations(QLocale().name()).ticketCancel(); }
