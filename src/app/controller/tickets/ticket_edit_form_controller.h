#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/tickets/ticket_new_response_model.h"
#include "reactive/list.h"

// The fields of a ticket that the new-ticket and update forms edit, their checks and their post.
class TicketEditFormController : public TicketFormController {
  Q_OBJECT
 public:
  reactive::Value<QString> subject;
  reactive::Value<QString> description;
  reactive::List<std::shared_ptr<TicketPurpose>> ticketPurposeList;
  reactive::Value<std::optional<TicketPurpose>> selectedTicketPurpose;
  reactive::List<std::shared_ptr<TicketPriority>> ticketPriorityList;
  reactive::Value<std::optional<TicketPriority>> selectedTicketPriority;
  reactive::List<std::shared_ptr<DatapointType>> datapointTypeList;
  reactive::Value<std::optional<DatapointType>> selectedDatapointType;
  reactive::List<std::shared_ptr<TicketMasterItem>> datapointNameList;
  reactive::Value<std::optional<TicketMasterItem>> selectedDatapointName;

 protected:
  using TicketFormController::TicketFormController;

  // Subject filled, all four chosen.
  QHash<QString, QString> checks() const;
  // Puts the priorities and purposes in place, each first one chosen.
  void takePrioritiesAndPurposes(const TicketMasterModel& master);
  // Posts the fields as ticket `id` (0: a new one). Touches no member after the wait.
  QCoro::Task<TicketNewResponseModel> postTicket(qint64 id);
};
