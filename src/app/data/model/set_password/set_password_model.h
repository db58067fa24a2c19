#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The password-change answer.
class SetPasswordModel {
 public:
  bool status = false;
  QString message;

  // Strict: throws FormatError unless the answer is an object with a boolean "status" and a
  // text "message".
  static SetPasswordModel fromJsonStatus(const nlohmann::ordered_json& json);

  bool operator==(const SetPasswordModel&) const = default;
};
