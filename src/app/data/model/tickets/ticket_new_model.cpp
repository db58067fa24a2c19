/*
 * Builds the JSON body from the members in a fixed key order; ids held as QString go out as JSON
 * strings, the qint64 ones as numbers.
 */
#include "app/data/model/tickets/ticket_new_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json TicketNewModel::toJson() const {
  return {{"id", id},
          {"subject", subject.toStdString()},
          {"description", description.toStdString()},
          {"ticket_purpose_id", ticketPurposeId.toStdString()},
          {"ticket_priority_id", ticketPriorityId.toStdString()},
          {"t_datapoint_type", datapointType},
          {"datapoint_id", datapointId},
          {"sensor_number", 0}};
}
