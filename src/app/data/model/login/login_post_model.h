#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The sign-in request. The app type and name are the program's own, also sent by the ping.
class LoginPostModel {
 public:
  static constexpr int kAppType = 1;
  static constexpr const char* kAppName = "veltrane";

  QString username;
  QString password;
  int appType = kAppType;
  QString appName = QLatin1String(kAppName);

  // {"username", "password", "app_type", "app_name"}.
  nlohmann::ordered_json toJson() const;
};
