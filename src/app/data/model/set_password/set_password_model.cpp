/*
 * Checks the password-change answer in full before building the model, so a caller gets either
 * both values or a FormatError.
 */
#include "app/data/model/set_password/set_password_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/format_error.h"

SetPasswordModel SetPasswordModel::fromJsonStatus(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw FormatError(QStringLiteral("SetPasswordModel: the answer must be a JSON object"));
  const auto status = json.find("status");
  if (status == json.end() || !status->is_boolean())
    throw FormatError(QStringLiteral("SetPasswordModel: \"status\" must be a boolean"));
  const auto message = json.find("message");
  if (message == json.end() || !message->is_string())
    throw FormatError(QStringLiteral("SetPasswordModel: \"message\" must be a text"));
  SetPasswordModel model;
  // A false status is a valid answer and does not throw; the caller has to look at it.
  model.status = status->get<bool>();
  model.message = QString::fromStdString(message->get<std::string>());
  return model;
}
