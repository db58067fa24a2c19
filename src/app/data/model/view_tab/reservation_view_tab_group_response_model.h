#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The answer of a view-tab update.
class ReservationViewTabGroupResponseModel {
 public:
  bool status = false;
  QString message = QStringLiteral("Internal Error!");

  // Missing, null or unreadable keys keep their defaults.
  static ReservationViewTabGroupResponseModel fromJson(const nlohmann::ordered_json& json);
};
