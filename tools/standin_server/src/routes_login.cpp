/*
 * Answers POST /login by checking the shape of the body, then the app, then the credentials, and
 * stops at the first check that fails. A sign-in that passes gets one flat JSON object holding a
 * new token, the account's fields and its privileges. The accounts and the expected app values
 * come from the context's DemoData, read under the context's mutex. Being first in data.users is
 * what gives an account its picture and its privileges, so the order of that list matters.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// The demo account's picture: a 48 × 48 PNG with its initials, drawn for the stand-in.
constexpr const char* kDemoAvatarPng =
    "iVBORw0KGgoAAAANSUhEUgAAADAAAAAwCAYAAABXAvmHAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAGKElEQVRogdWaX2xUVR7HP+"
    "fMHdrbzgylUFpoGmWpRTH+iciK7mZXMcCDUsuDJFXoA1LQFxOi8qjsvq2b6L6YbOvKA6t2JWZ3LCYbC1I0UlEUg4mNlMEUKTAt/"
    "cfMtNP2zpzjw0zHTjudubctbf28nd8553e/5/4753d+RzAHrGpuKPBG2Cq0fEwJvU5AJbAM8CabhIEBDQGpxQUtVGvYQ8v16v3Ds722mGnH9Uf/"
    "VWxZqlpIatBsBUyHLqIIWrTC73bL5vade/tnosPxANYffcsTt4wDWohX+PUOz5awFrxuWvlvfl9XN+Sko+0BbGhocId84jmhOQSUOlVoU05QC/"
    "0XX0i/8+3+/ZatHnYarW06XGGomF8LHpidQHsIzbmYNGou1e65krNtrgaV7//zYYn8H7fsrk9Lt1KiJrCr/"
    "ky2RjJbZVVT426JPMX8iwcolVKfqmpq3J2t0bRPoKqpcTeaI3OvyzkCsfvCM/"
    "XvZq7LQOW7b2+SUn8GLLmlyuwzqpR4NNPrNGUAa5sOV7h07CwL89pkozsujI2TP+y0b2BDQ4PbUDE/"
    "i088QKmhYv4NDQ3uica0AYR84rn5+lXOBC14IORlz0Rb6hVaf/QtTyzmDrA47/4ERDA/"
    "llc5PmOnnkDcMg6w6MUD6LKoe+TAeElAYmEWi6nLgGfBdDkjbBjy9vade/"
    "slgGWpan474gG8sVh8OyRfISGpWVg9M0HUAIhEMCJ6ybKeP71jFyvyf61WWmMpRcQa48bIMIGbg3za1cnxrk4spab0/52viP8/"
    "8XSaLa4VY3FFyBolODxE+0AfH3cG+"
    "OZG0O4IomGPXmF4I86DESkEeS4XeS6T5fkmdxYt58nb1nJ1KMxLba1819ud04dLSExDYhoGpWYh9y1fSW3lXXzVfY2Xv2ylJ5ozWDN9YblFCi0fcyJ"
    "+NB7nfF8PPwz00juSfpHyQi9HHn+C369cldVH30iU8309dAz2E7HG0uoeKl3Nf7ZUU2IW2JGz2UjGsLa5NhRhZ8tHqXLl0mUcvP8h/"
    "ry6AoAl0sUbj2xmy7EPiMZjGX0c7+rktbNfAInf4CNl5bz64B+43bsUSNyIv278Iy983pJVixZUyWQAPmMCNwd44fNP+"
    "LrnespWYhZQvcaeWw2cDl7l2RMfMzg6krJvLr+NNb6luXrfIUnsHsyKuNa83X4+zfZwabkjH70jw3z404U026acPkSRZI4C8x8H+"
    "9LKZQWFzn0MpG9MlJm5fGhv1ohsNmg9Bz7I7USS2HSaNXctW55WDkYd7Y4AcOckH93DuXyIsAQGHF9pEi4h2bf+/"
    "jTbl8GrjnyUmAU8vXZdmq2t+1qOXnpQagg4utIk1hUV0/joNh4sKUvZeqLDHOu059YlBH9aVcF7j29n6ZK8lP1EVyeXwzdz9BYXjcRepd5mV/DqQg/"
    "/3bYDlxSsNAspzstPq7eU4qW2k9POAQBbK9ZwT3EJS1wuygs9FBhpQRbXhiK8dvZ0Ti1C02FooVpBvGh3AHkuF3cXr8hY93MkxMttrZzv68nqozgvf"
    "8rAx2kLXuXgmVNTZvlpOGmEPbR4I0RxsB7SgKXiRCyLG9FhOm72c6LrMie6OollWMxlQmnNqIoTHhvj+nCE9v5emi8HOHcj9zoqSTTkVccFQFVTox/"
    "NU3Z7LhL8Hc/s2yEBtMK/0Gqco/"
    "2QDGjcbtnMHM0H80TYMFzHIDmA9p17+4XWf19YTfbRgtfHEyKppURe3HwDsP0FLRwiaFr5b46XUgP4vq5uSAsOLYgmB2jUoYlZnLTFnC+k3xGac/"
    "Mvyx5Cc84X5nCabXKjxbu5K4JKsTGwq75ronXKcvpS7Z4rSokaYHTetOVmVAtVM1k8TJOhCeyqP4Og/tbrsodA7L1Yu/"
    "+rTHXTBjQdtfv+jaAOGJuuzTwwmi07A3aSfIlszULkDGwl+"
    "X7zaVZbMfGl2j1XPBG9SaOfB2F77885IqjRz3siepMd8TCDowb3HjlSGHWPHBCag8zlUQP038yY+"
    "Y9bdtRgMomcQnx7cpd4GzM57AGfgPYbhuvYvB32yMSq5oYCX1huATZrQRXoO0AUgU4+IREGPQjiotB0ACdDXnV8Lo7b/"
    "AJyllTChw7LkAAAAABJRU5ErkJggg==";

// Works byte by byte on its own copy of the text. The lambda takes unsigned char because
// std::tolower is undefined for negative values, which a plain char can hold for bytes above 127.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The privileges of a demo account: the first holds the tickets privilege and the dashboard,
// the second none (it sees the welcome page).
Json privilegesOf(const DemoUser& user, const DemoData& data) {
  // Compares addresses, not ids, so user has to be a reference into data.users itself; a copy of
  // the first account would get the empty array.
  if (&user != &data.users.front()) return Json::array();
  return Json::array({
      Json{{"id", 1}, {"name", "Dashboard"}, {"enable", true}, {"main_screen", Json::object()}},
      Json{{"id", 3},
           {"name", "Tickets"},
           {"enable", true},
           {"main_screen", Json{{"add_new", true},
                                {"edit", true},
                                {"action", true},
                                {"view", true},
                                {"location", false},
                                {"ticket_gallery", true},
                                {"add_ticket_image", true},
                                {"close_ticket", true},
                                {"cancel_ticket", true},
                                {"history_view", true}}}},
  });
}

}  // namespace

// The handler keeps a reference to context and runs after this function has returned, so context
// must outlive the registered routes.
void registerLoginRoutes(RouteContext& context) {
  // Sign-in: e-mail (any letter case) and password of a demo account, from this app only.
  context.post("/login", [&context](const httplib::Request& request, httplib::Response& response) {
    const Json body = bodyJson(request);
    // Each contains test must come before the matching body["..."], since body is const and
    // reading a missing key from a const nlohmann object is undefined. The type of app_type is
    // left open here because the code below takes a text or a number.
    if (!body.is_object() || !body.contains("username") || !body["username"].is_string() ||
        !body.contains("password") || !body["password"].is_string() || !body.contains("app_type") ||
        !body.contains("app_name") || !body["app_name"].is_string()) {
      sendError(response, 422, "The username, password, app_type and app_name fields are required.");
      return;
    }
    // Held to the end of the handler: data and user refer into the shared accounts until the
    // answer is built, and issueToken is called under the same lock.
    std::lock_guard lock(context.mutex());
    const DemoData& data = context.data();
    // Any other JSON value is compared by its JSON text, so the number 2 and the text "2" both
    // become 2. A text goes through get because dump would keep its quotes.
    const std::string appType =
        body["app_type"].is_string() ? body["app_type"].get<std::string>() : body["app_type"].dump();
    // Tested before the credentials, so a wrong app gets this message whatever the password is.
    // Refusals from here on are ordinary answers with status false, while a malformed body gets a
    // 422 error.
    if (body["app_name"].get<std::string>() != data.appName || appType != data.appType) {
      sendJson(response, Json{{"status", false}, {"message", "This app may not sign in here."}});
      return;
    }
    const std::string email = lower(body["username"].get<std::string>());
    const std::string password = body["password"].get<std::string>();
    // The stored e-mail is lowered too, so the demo data may be written with capitals. If two
    // accounts differed in letter case alone, the earlier one would win.
    const auto user = std::find_if(data.users.begin(), data.users.end(),
                                   [&](const DemoUser& candidate) { return lower(candidate.email) == email; });
    // The end test has to stay first, because user may not be dereferenced when nothing was found.
    // The password must match exactly, including letter case.
    if (user == data.users.end() || user->password != password) {
      sendJson(response, Json{{"status", false}, {"message", "These credentials do not match our records."}});
      return;
    }
    // Taking front() is valid here, since a found user means the list is not empty.
    const bool first = &*user == &data.users.front();
    // The expiry is a fixed text, not derived from the token that issueToken returns.
    sendJson(response, Json{
                           {"status", true},
                           {"message", "Login successful."},
                           {"name", user->name},
                           {"profile_image", first ? kDemoAvatarPng : ""},
                           {"title", user->title},
                           {"company_detail", user->companyDetail},
                           {"access_token", context.issueToken(user->userId)},
                           {"token_expire_at", "2030-12-31 23:59:59"},
                           {"user_timezone", 240},
                           {"user_privilege", privilegesOf(*user, data)},
                           {"user_id", user->userId},
                           {"user_login_id", user->userLoginId},
                           {"create_time", first ? "2024-01-15 09:30:00" : "2024-05-02 16:45:00"},
                           {"update_time", first ? "2024-03-01 14:05:00" : ""},
                           {"number_format", 1},
                       });
  });
}

}  // namespace standin
