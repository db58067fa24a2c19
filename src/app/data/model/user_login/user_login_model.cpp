/*
 * Reads one user record in which only the login id is mandatory; a missing email or user id falls
 * back to the helper's default.
 */
#include "app/data/model/user_login/user_login_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

UserLoginModel UserLoginModel::fromJson(const nlohmann::ordered_json& json) {
  using namespace json_fields;
  constexpr const char* kRecord = "UserLoginModel";
  requireObject(json, kRecord);
  UserLoginModel m;
  m.userLoginID = requiredInt(json, "user_login_id", kRecord);
  m.email = optionalText(json, "email", kRecord);
  m.userId = optionalInt(json, "user_id", kRecord);
  return m;
}
