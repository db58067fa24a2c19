/*
 * Fills a TicketFormView with the fields of a status change and ties each one to the controller's
 * values and lists. The fields are added first, since the bindings need their pointers and
 * showDropDowns() finds their rows by the names given here. Later changes of the loading state or
 * of a list show or hide the drop-downs, and the form's submit click starts the controller's
 * submit().
 */
#include "app/ui/view/tickets/ticket_action_view.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_action_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/digits_only_validator.h"
#include "l10n/app_localizations.h"

TicketActionView::TicketActionView(reactive::Page* page, std::shared_ptr<TicketActionController> controller,
                                   QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), form_(new TicketFormView(page, controller_, true)) {
  setObjectName(QStringLiteral("ticketActionView"));
  status_ = form_->addDropDown(QStringLiteral("status"));
  action_ = form_->addDropDown(QStringLiteral("action"));
  comment_ = form_->addTextField(QStringLiteral("comment"));
  time_ = form_->addTextField(QStringLiteral("time"));
  // setValidator() does not take ownership, so the field is made the validator's parent and
  // deletes it.
  time_->setValidator(new DigitsOnlyValidator(time_));
  // This is only a hint for on-screen keyboards and restricts nothing by itself.
  time_->setInputMethodHints(Qt::ImhDigitsOnly);
  timeType_ = form_->addDropDown(QStringLiteral("timeType"));

  TicketFormView::bindText(comment_, controller_->comment);
  TicketFormView::bindText(time_, controller_->time);
  TicketFormView::bindDropDown(status_, controller_->ticketStatusList, controller_->selectedTicketStatus);
  TicketFormView::bindDropDown(action_, controller_->ticketActionList, controller_->selectedTicketAction);
  TicketFormView::bindDropDown(timeType_, controller_->ticketTimeTypeList, controller_->selectedTicketTimeType);
  controller_->isLoading.subscribe(this, [this](bool) { showDropDowns(); });
  controller_->ticketStatusList.subscribe(this, [this](const auto&) { showDropDowns(); });
  controller_->ticketActionList.subscribe(this, [this](const auto&) { showDropDowns(); });
  controller_->ticketTimeTypeList.subscribe(this, [this](const auto&) { showDropDowns(); });
  // Sets the rows for the state the controller is already in when the view is built.
  showDropDowns();
  connect(form_, &TicketFormView::submitClicked, this, [this] { startDetached(controller_->submit()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);
  retranslate();
}

// A row shows only when loading is over and its list has entries, so the user never meets an empty
// drop-down.
void TicketActionView::showDropDowns() {
  const bool loading = controller_->isLoading();
  form_->fieldRow(QStringLiteral("status"))->setVisible(!loading && !controller_->ticketStatusList.isEmpty());
  form_->fieldRow(QStringLiteral("action"))->setVisible(!loading && !controller_->ticketActionList.isEmpty());
  form_->fieldRow(QStringLiteral("timeType"))->setVisible(!loading && !controller_->ticketTimeTypeList.isEmpty());
}

// Showing happens again whenever the view reappears. Focus is set the first time only, so that a
// return does not pull the cursor out of the field in use.
void TicketActionView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  status_->setFocus();
}

void TicketActionView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

// Runs at the end of the constructor and on each language or locale change, reading the locale
// afresh.
void TicketActionView::retranslate() {
  const AppLocalizations texts(QLocale().name());
  form_->appBar()->setTitle(texts.ticketAction());
  comment_->setPlaceholderText(texts.commentsLabel());
  time_->setPlaceholderText(texts.time());
  form_->retranslateButtons();
}
