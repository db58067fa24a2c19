/*
 * Builds the ticket update form on top of a shared TicketFormView, which supplies the app bar, the
 * buttons and the fields. The constructor adds the fields, binds each to its value in the
 * controller, and starts the controller's submit() when the form reports a click. The view holds
 * no ticket data of its own.
 */
#include "app/ui/view/tickets/ticket_update_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_update_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/app_bar.h"

// The form is given the controller_ member, since the parameter has already been moved from;
// controller_ must therefore stay declared before form_.
TicketUpdateView::TicketUpdateView(reactive::Page* page, std::shared_ptr<TicketUpdateController> controller,
                                   QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), form_(new TicketFormView(page, controller_, true)) {
  setObjectName(QStringLiteral("ticketUpdateView"));
  form_->appBar()->setTitle(QStringLiteral("Update Ticket"));
  form_->cancelButton()->setText(QStringLiteral("Cancel"));
  form_->submitButton()->setText(QStringLiteral("Submit"));
  subject_ = form_->addTextField(QStringLiteral("subject"));
  subject_->setPlaceholderText(QStringLiteral("Subject"));
  description_ = form_->addTextField(QStringLiteral("description"));
  description_->setPlaceholderText(QStringLiteral("Description"));
  priority_ = form_->addDropDown(QStringLiteral("priority"));
  priority_->setPlaceholderText(QStringLiteral("Priority"));
  purpose_ = form_->addDropDown(QStringLiteral("purpose"));
  purpose_->setPlaceholderText(QStringLiteral("Purpose"));
  datapointType_ = form_->addDropDown(QStringLiteral("datapointType"));
  datapointType_->setPlaceholderText(QStringLiteral("Datapoint Type"));
  // Disabled for the user but still bound below, so it shows the type the controller has selected.
  datapointType_->setEnabled(false);
  datapoint_ = form_->addDropDown(QStringLiteral("datapoint"));
  datapoint_->setPlaceholderText(QStringLiteral("Datapoint"));
  datapoint_->setEnabled(false);

  // Binding needs the fields to exist, so it follows all the add calls.
  TicketFormView::bindText(subject_, controller_->subject);
  TicketFormView::bindText(description_, controller_->description);
  TicketFormView::bindDropDown(priority_, controller_->ticketPriorityList, controller_->selectedTicketPriority);
  TicketFormView::bindDropDown(purpose_, controller_->ticketPurposeList, controller_->selectedTicketPurpose);
  TicketFormView::bindDropDown(datapointType_, controller_->datapointTypeList, controller_->selectedDatapointType);
  TicketFormView::bindDropDown(datapoint_, controller_->datapointNameList, controller_->selectedDatapointName);
  // These names must match the ones passed to addDropDown() above.
  form_->hideWhileLoading({QStringLiteral("priority"), QStringLiteral("purpose"), QStringLiteral("datapointType"),
                           QStringLiteral("datapoint")});
  // submit() returns a task; it runs detached, so the click handler returns without waiting for
  // it.
  connect(form_, &TicketFormView::submitClicked, this, [this] { startDetached(controller_->submit()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);
}

void TicketUpdateView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times, for instance after being hidden. Only the first show moves
  // the focus, so later ones leave it where the user put it.
  if (shown_) return;
  shown_ = true;
  subject_->setFocus();
}
