#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/login/main_screen.h"

// One entry of the sign-in answer's "user_privilege" list.
class UserPrivileges {
 public:
  // The privilege whose screen rights are the ticket rights.
  static constexpr qint64 kTicketsId = 3;
  static constexpr const char* kTicketsName = "Tickets";

  qint64 id = 0;
  QString name;
  bool enable = false;
  MainScreen mainScreen;

  // Strict: "id", "name", "enable" and "main_screen" are all required.
  static UserPrivileges fromJson(const nlohmann::ordered_json& json);

  bool isTickets() const { return id == kTicketsId && name == QLatin1String(kTicketsName); }

  bool operator==(const UserPrivileges&) const = default;
};
