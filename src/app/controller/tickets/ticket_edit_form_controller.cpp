/*
 * Holds what ticket forms with a subject and choices share: the input checks, the default priority
 * and purpose, and the request itself. The checks must pass before postTicket is called.
 */
#include "app/controller/tickets/ticket_edit_form_controller.h"

#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

// The description is not checked and may be empty.
QHash<QString, QString> TicketEditFormController::checks() const {
  QHash<QString, QString> messages;
  if (auto message = emptyValidate(subject())) messages.insert(QStringLiteral("subject"), *message);
  // Pointers avoid copying the selections; each key names the field its message belongs to.
  const std::pair<const char*, const std::optional<TicketMasterItem>*> selections[] = {
      {"priority", &selectedTicketPriority()},
      {"purpose", &selectedTicketPurpose()},
      {"datapointType", &selectedDatapointType()},
      {"datapoint", &selectedDatapointName()},
  };
  for (const auto& [field, selection] : selections)
    if (auto message = emptyValidateObject(*selection)) messages.insert(QLatin1String(field), *message);
  return messages;
}

void TicketEditFormController::takePrioritiesAndPurposes(const TicketMasterModel& master) {
  ticketPriorityList.assign(master.ticketPriority);
  selectedTicketPriority = firstOf(master.ticketPriority);
  ticketPurposeList.assign(master.ticketPurpose);
  selectedTicketPurpose = firstOf(master.ticketPurpose);
}

// The new-ticket form passes 0 as the id. The four selections must hold a value, since reading
// through an empty optional is undefined behaviour.
QCoro::Task<TicketNewResponseModel> TicketEditFormController::postTicket(qint64 id) {
  auto model = std::make_shared<TicketNewModel>();
  model->id = id;
  model->subject = subject().trimmed();
  model->description = description().trimmed();
  // The purpose and priority ids go as text, 3 as "3", unlike the datapoint ids below.
  model->ticketPurposeId = QString::number(selectedTicketPurpose()->id);
  model->ticketPriorityId = QString::number(selectedTicketPriority()->id);
  model->datapointType = selectedDatapointType()->id;
  model->datapointId = selectedDatapointName()->id;
  model->sensorNumber = 0;
  reactive::Container::instance().put(std::move(model));
  const auto repository = ticketRepository;
  co_return co_await repository->postTicketAdd();
}
