/*
 * Reads the sign-in answer in two stages: the status and message first, then the account details
 * and the list of privileges. The short stage can be used alone for an answer that carries no
 * account. Any failure throws, so a caller gets either a complete model or none.
 */
#include "app/data/model/login/login_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"

namespace {

constexpr const char* kLoginModelName = "LoginModel";

}  // namespace

LoginModel LoginModel::fromJsonStatus(const nlohmann::ordered_json& json) {
  json_fields::requireObject(json, kLoginModelName);
  const auto status = json.find("status");
  // There is no default and no conversion: a missing key, 1 or "true" all throw.
  if (status == json.end() || !status->is_boolean())
    throw FormatError(QStringLiteral("LoginModel: \"status\" must be a boolean."));
  LoginModel model;
  model.status = status->get<bool>();
  model.message = json_fields::requiredText(json, "message", kLoginModelName);
  return model;
}

LoginModel LoginModel::fromJson(const nlohmann::ordered_json& json) {
  using namespace json_fields;
  // The remaining keys are required whatever the status says, so an answer of only "status" and
  // "message" passes fromJsonStatus but fails here.
  LoginModel model = fromJsonStatus(json);
  model.name = optionalText(json, "name", kLoginModelName);
  model.profileImage = requiredText(json, "profile_image", kLoginModelName);
  model.title = optionalText(json, "title", kLoginModelName);
  model.companyDetail = optionalText(json, "company_detail", kLoginModelName);
  model.accessToken = requiredText(json, "access_token", kLoginModelName);
  model.tokenExpireAt = requiredText(json, "token_expire_at", kLoginModelName);
  model.userTimezone = requiredInt(json, "user_timezone", kLoginModelName);
  const auto privileges = json.find("user_privilege");
  // An empty list is accepted and gives no privileges; a missing key is not.
  if (privileges == json.end() || !privileges->is_array())
    throw FormatError(QStringLiteral("LoginModel: \"user_privilege\" must be a list."));
  model.userPrivileges = getUserPrivilege(*privileges);
  model.userId = optionalInt(json, "user_id", kLoginModelName);
  model.userLoginID = requiredInt(json, "user_login_id", kLoginModelName);
  model.createTime = optionalText(json, "create_time", kLoginModelName);
  model.updateTime = optionalText(json, "update_time", kLoginModelName);
  // Falls back to 1 rather than the usual 0, matching the member's default.
  model.numberFormat = optionalInt(json, "number_format", kLoginModelName, 1);
  return model;
}

QList<UserPrivileges> LoginModel::getUserPrivilege(const nlohmann::ordered_json& list) {
  QList<UserPrivileges> privileges;
  // One malformed element throws and so fails the whole sign-in answer.
  for (const auto& element : list) privileges.append(UserPrivileges::fromJson(element));
  return privileges;
}
