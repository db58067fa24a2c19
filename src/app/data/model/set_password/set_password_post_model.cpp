/*
 * Builds the JSON body of the password-change request, with each text converted to UTF-8 and the
 * user id kept a number.
 */
#include "app/data/model/set_password/set_password_post_model.h"

#include <nlohmann/json.hpp>

http::Json SetPasswordPostModel::toJson() const {
  http::Json json = http::Json::object();
  json["old_password"] = oldPassword.toStdString();
  json["password"] = password.toStdString();
  json["user_id"] = userId;
  json["form_type"] = formType.toStdString();
  return json;
}
