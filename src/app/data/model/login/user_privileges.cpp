/*
 * Reads one privilege with its nested screen rights. All four keys must be there, and a failure in
 * the nested object fails the privilege too.
 */
#include "app/data/model/login/user_privileges.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"

UserPrivileges UserPrivileges::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "UserPrivileges";
  json_fields::requireObject(json, kRecord);
  UserPrivileges privileges;
  privileges.id = json_fields::requiredInt(json, "id", kRecord);
  privileges.name = json_fields::requiredText(json, "name", kRecord);
  const auto enable = json.find("enable");
  // Checked by hand because optionalBool would let a missing key pass as false.
  if (enable == json.end() || !enable->is_boolean())
    throw FormatError(QStringLiteral("UserPrivileges: \"enable\" must be a boolean."));
  privileges.enable = enable->get<bool>();
  const auto screen = json.find("main_screen");
  // An empty object passes and gives a screen with no rights; null throws.
  if (screen == json.end() || !screen->is_object())
    throw FormatError(QStringLiteral("UserPrivileges: \"main_screen\" must be an object."));
  privileges.mainScreen = MainScreen::fromJson(*screen);
  return privileges;
}
