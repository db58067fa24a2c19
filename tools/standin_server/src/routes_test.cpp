#include "route_context.h"

#include <nlohmann/json.hpp>
#include "routes.h"

namespace standin {

namespace {

// Answers with what was received, so client tests can see exactly what went out.
// "?as=text" answers a plain text instead.
void echo(const httplib::Request& request, httplib::Response& response) {
  if (request.get_param_value("as") == "text") {
    response.set_content("plain answer", "text/plain");
    return;
  }
  Json query = Json::object();
  for (const auto& [key, value] : request.params) query[key] = value;
  Json headers = Json::object();
  for (const auto& [key, value] : request.headers) {
    std::string name = key;
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    headers[name] = value;
  }
  Json body = request.body.empty() ? Json() : bodyJson(request);
  if (body.is_discarded()) body = request.body;
  sendJson(
      response,
      Json{{"method", request.method}, {"path", request.path}, {"query", query}, {"headers", headers}, {"body", body}});
}

}  // namespace

void registerTestRoutes(RouteContext& context) {
  context.get("/test/echo", echo);
  context.post("/test/echo", echo);
}

}  // namespace standin
