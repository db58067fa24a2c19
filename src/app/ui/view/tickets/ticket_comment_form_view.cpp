/*
 * Wraps a non-scrolling ticket form around a single comment field. Typed text goes straight into
 * the controller's comment value, and a click on Submit starts the controller's submit task
 * without waiting for it. The title comes from a pure virtual method, so the constructor sets no
 * texts; a subclass calls retranslate() once it is constructed far enough, and language or locale
 * changes call it again.
 */
#include "app/ui/view/tickets/ticket_comment_form_view.h"

#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_comment_form_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

// The form is built from controller_, not from the parameter, which has already been moved from;
// this relies on controller_ being declared before form_.
TicketCommentFormView::TicketCommentFormView(reactive::Page* page,
                                             std::shared_ptr<TicketCommentFormController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), form_(new TicketFormView(page, controller_, false)) {
  comment_ = form_->addTextField(QStringLiteral("comment"));
  TicketFormView::bindText(comment_, controller_->comment);
  connect(form_, &TicketFormView::submitClicked, this, [this] { startDetached(controller_->submit()); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);
}

// Focuses the comment on the first show only, so a later show leaves the focus where the user put
// it.
void TicketCommentFormView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  comment_->setFocus();
}

void TicketCommentFormView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

void TicketCommentFormView::retranslate() {
  form_->appBar()->setTitle(title());
  comment_->setPlaceholderText(AppLocalizations(QLocale().name()).commentsLabel());
  form_->retranslateButtons();
}
