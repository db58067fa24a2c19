/*
 * Reads the answer without refusing it for its shape: each key is taken only when present and of
 * the expected type, so {"status": 1} still leaves status false.
 */
#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"

#include <nlohmann/json.hpp>

ReservationViewTabGroupResponseModel ReservationViewTabGroupResponseModel::fromJson(
    const nlohmann::ordered_json& json) {
  ReservationViewTabGroupResponseModel model;
  if (!json.is_object()) return model;
  if (const auto it = json.find("status"); it != json.end() && it->is_boolean()) model.status = it->get<bool>();
  if (const auto it = json.find("message"); it != json.end() && it->is_string())
    model.message = QString::fromStdString(it->get<std::string>());
  return model;
}
