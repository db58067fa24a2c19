#pragma once

#include <QByteArray>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_edit_form_controller.h"
#include "app/data/model/tickets/ticket_add_arguments.h"

// The new-ticket form: typed from the list, or filled from an alert whose chart picture goes to
// the new ticket's gallery.
class TicketAddNewController : public TicketEditFormController {
  Q_OBJECT
 public:
  explicit TicketAddNewController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: takes the alert's arguments (none from the list) and loads the master data.
  void open(std::optional<TicketAddArguments> arguments);
  QCoro::Task<> submit();

  // False when opened from an alert.
  bool isManully = true;
  std::optional<QByteArray> imageBytes;

 private:
  QCoro::Task<> getMaster();
  QCoro::Task<> getDatapointName(qint64 typeId);
  void typeChosen(const std::optional<DatapointType>& type);
  void showLoading();

  std::optional<TicketAddArguments> arguments_;
  bool masterLoading_ = false;
  bool datapointLoading_ = false;
  // Counts datapoint loads: only the latest one, of the type now chosen, is taken.
  int datapointLoad_ = 0;
};
