#include "app/data/model/login/login_model.h"

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"

namespace {

constexpr const char* kRecord = "LoginModel";

}  // namespace

LoginModel LoginModel::fromJsonStatus(const nlohmann::ordered_json& json) {
  json_fields::requireObject(json, kRecord);
  const auto status = json.find("status");
  if (status == json.end() || !status->is_boolean())
    throw FormatError(QStringLiteral("LoginModel: \"status\" must be a boolean."));
  LoginModel model;
  model.status = status->get<bool>();
  model.message = json_fields::requiredText(json, "message", kRecord);
  return model;
}

LoginModel LoginModel::fromJson(const nlohmann::ordered_json& json) {
  using namespace json_fields;
  LoginModel model = fromJsonStatus(json);
  model.name = optionalText(json, "name", kRecord);
  model.profileImage = requiredText(json, "profile_image", kRecord);
  model.title = optionalText(json, "title", kRecord);
  model.companyDetail = optionalText(json, "company_detail", kRecord);
  model.accessToken = requiredText(json, "access_token", kRecord);
  model.tokenExpireAt = requiredText(json, "token_expire_at", kRecord);
  model.userTimezone = requiredInt(json, "user_timezone", kRecord);
  const auto privileges = json.find("user_privilege");
  if (privileges == json.end() || !privileges->is_array())
    throw FormatError(QStringLiteral("LoginModel: \"user_privilege\" must be a list."));
  model.userPrivileges = getUserPrivilege(*privileges);
  model.userId = optionalInt(json, "user_id", kRecord);
  model.userLoginID = requiredInt(json, "user_login_id", kRecord);
  model.createTime = optionalText(json, "create_time", kRecord);
  model.updateTime = optionalText(json, "update_time", kRecord);
  model.numberFormat = optionalInt(json, "number_format", kRecord, 1);
  return model;
}

QList<UserPrivileges> LoginModel::getUserPrivilege(const nlohmann::ordered_json& list) {
  QList<UserPrivileges> privileges;
  for (const auto& element : list) privileges.append(UserPrivileges::fromJson(element));
  return privileges;
}
