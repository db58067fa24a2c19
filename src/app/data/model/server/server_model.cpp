/*
 * Reads a server's ping answer at two levels of strictness, and builds a stand-alone answer for
 * failures that have only a message. fromJson starts with fromJsonStatus and adds the
 * organisation's details, so both treat "status" and "message" alike.
 */
#include "app/data/model/server/server_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"

namespace {

constexpr const char* kServerModelName = "ServerModel";

// No conversion is made: a missing key, null, 1 and the text "true" all throw.
bool requiredBool(const nlohmann::ordered_json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_boolean())
    throw FormatError(
        QStringLiteral("%1: \"%2\" must be a boolean.").arg(QLatin1String(kServerModelName), QLatin1String(key)));
  return it->get<bool>();
}

}  // namespace

ServerModel ServerModel::fromJsonStatus(const nlohmann::ordered_json& json) {
  json_fields::requireObject(json, kServerModelName);
  ServerModel model;
  model.status = requiredBool(json, "status");
  model.message = json_fields::requiredText(json, "message", kServerModelName);
  return model;
}

ServerModel ServerModel::fromJson(const nlohmann::ordered_json& json) {
  ServerModel model = fromJsonStatus(json);
  model.clientName = json_fields::requiredText(json, "client_name", kServerModelName);
  // Only this path fills in kAboutUrl; a model from fromJsonStatus or failure has an empty
  // clientSite.
  model.clientSite = json_fields::optionalText(json, "client_site", kServerModelName, QLatin1String(kAboutUrl));
  model.logo = json_fields::requiredText(json, "logo", kServerModelName);
  model.logoUrl = json_fields::requiredText(json, "logo_url", kServerModelName);
  model.code = json_fields::optionalInt(json, "code", kServerModelName);
  model.companyLogoUrl = json_fields::optionalText(json, "company_logo_url", kServerModelName);
  model.homeBackgroundUrl = json_fields::optionalText(json, "home_background_url", kServerModelName);
  model.auth = json_fields::optionalBool(json, "auth", kServerModelName);
  return model;
}

// status keeps its false default, which marks the model as a failure; code stays 0 and auth false.
ServerModel ServerModel::failure(const QString& message) {
  ServerModel model;
  model.message = message;
  return model;
}
