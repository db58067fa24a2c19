/*
 * Builds the sign-in body; pairs led by a text make nlohmann build an object.
 */
#include "app/data/model/login/login_post_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json LoginPostModel::toJson() const {
  return {{"username", username.toStdString()},
          {"password", password.toStdString()},
          {"app_type", appType},
          {"app_name", appName.toStdString()}};
}
