#include <initializer_list>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// Whether `body` is an object holding every key of `keys` with a value of the checked kind.
bool hasKeys(const Json& body, std::initializer_list<std::pair<const char*, bool (Json::*)() const noexcept>> keys) {
  if (!body.is_object()) return false;
  for (const auto& [key, isKind] : keys) {
    const auto it = body.find(key);
    if (it == body.end() || !((*it).*isKind)()) return false;
  }
  return true;
}

// The demo account of a bearer's user id; null when the token's user is unknown.
const DemoUser* userById(const DemoData& data, int userId) {
  for (const DemoUser& user : data.users)
    if (user.userId == userId) return &user;
  return nullptr;
}

// Answers 403 unless the body's "user_login_id" is the bearer's own login id.
bool ownsLogin(RouteContext& context, int bearerUser, const Json& body, httplib::Response& response) {
  std::lock_guard lock(context.mutex());
  const DemoUser* user = userById(context.data(), bearerUser);
  if (user && body["user_login_id"].get<long long>() == user->userLoginId) return true;
  sendError(response, 403, "This login does not belong to the signed-in user.");
  return false;
}

}  // namespace

void registerPasswordRoutes(RouteContext& context) {
  // Password change of a login: the old password must match. The new one holds for this
  // server's life only. No bearer: the form names the login itself.
  context.post("/set-new-password", [&context](const httplib::Request& request, httplib::Response& response) {
    const Json body = bodyJson(request);
    if (!hasKeys(body, {{"old_password", &Json::is_string},
                        {"password", &Json::is_string},
                        {"user_id", &Json::is_number_integer},
                        {"form_type", &Json::is_string}}) ||
        body["form_type"] != "change_password_form") {
      sendError(response, 422, "The old_password, password, user_id and form_type fields are required.");
      return;
    }
    const std::string password = body["password"].get<std::string>();
    if (password.empty()) {
      sendError(response, 422, "The password field is required.");
      return;
    }
    std::lock_guard lock(context.mutex());
    for (DemoUser& user : context.data().users) {
      if (user.userLoginId != body["user_id"].get<long long>()) continue;
      if (user.password != body["old_password"].get<std::string>()) {
        sendJson(response, Json{{"status", false}, {"message", "The old password is incorrect."}});
        return;
      }
      user.password = password;
      sendJson(response, Json{{"status", true}, {"message", "Password changed successfully."}});
      return;
    }
    sendJson(response, Json{{"status", false}, {"message", "User not found."}});
  });

  // The device's push token for the signed-in login.
  context.post("/update-fcm-token", [&context](const httplib::Request& request, httplib::Response& response) {
    const auto bearer = requireBearer(context, request, response);
    if (!bearer) return;
    const Json body = bodyJson(request);
    if (!hasKeys(body, {{"user_login_id", &Json::is_number_integer},
                        {"token", &Json::is_string},
                        {"login_token", &Json::is_string}})) {
      sendError(response, 422, "The user_login_id, token and login_token fields are required.");
      return;
    }
    if (!ownsLogin(context, *bearer, body, response)) return;
    sendJson(response, Json{{"status", true}, {"message", "Token updated successfully."}});
  });

  // The notification preferences of the signed-in login: all ten values every time.
  context.post("/notification-settings-update",
               [&context](const httplib::Request& request, httplib::Response& response) {
                 const auto bearer = requireBearer(context, request, response);
                 if (!bearer) return;
                 const Json body = bodyJson(request);
                 if (!hasKeys(body, {{"user_login_id", &Json::is_number_integer},
                                     {"login_token", &Json::is_string},
                                     {"fcm_token", &Json::is_string},
                                     {"isNotificationEnabled", &Json::is_boolean},
                                     {"isNotificationMuted", &Json::is_boolean},
                                     {"isNotificationVibrate", &Json::is_boolean},
                                     {"isNotificationMutedTime", &Json::is_boolean},
                                     {"NotificationMutedTimeStart", &Json::is_string},
                                     {"NotificationMutedTimeEnd", &Json::is_string},
                                     {"NotificationTimeZoneOffset", &Json::is_string}})) {
                   sendError(response, 422, "All ten notification settings are required.");
                   return;
                 }
                 if (!ownsLogin(context, *bearer, body, response)) return;
                 sendJson(response, Json{{"status", true}, {"message", "Notification settings updated successfully."}});
               });
}

}  // namespace standin
