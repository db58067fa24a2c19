#include "route_context.h"

#include <nlohmann/json.hpp>
#include "routes.h"

namespace standin {

void registerLogoutRoutes(RouteContext& context) {
  // Retires the bearer token. Signing out twice, or with a token already gone, is no error:
  // the client's session ends either way.
  context.post("/logout", [&context](const httplib::Request& request, httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) == 0) context.revokeToken(header.substr(prefix.size()));
    sendJson(response, Json{{"status", true}, {"message", "Logged out successfully."}});
  });
}

}  // namespace standin
