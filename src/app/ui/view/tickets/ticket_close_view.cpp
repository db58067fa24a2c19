/*
 * Gives the shared comment form the name and title for closing.
 */
#include "app/ui/view/tickets/ticket_close_view.h"

#include <QLocale>

#include "app/controller/tickets/ticket_close_controller.h"
#include "l10n/app_localizations.h"

TicketCloseView::TicketCloseView(reactive::Page* page, std::shared_ptr<TicketCloseController> controller,
                                 QWidget* parent)
    : TicketCommentFormView(page, std::move(controller), parent) {
  setObjectName(QStringLiteral("ticketCloseView"));
  // Has to run in this constructor: title() resolves to this class only after the base part is
  // built.
  retranslate();
}

QString TicketCloseView::title() const { return AppLocalizations(QLocale().name()).ticketClose(); }
