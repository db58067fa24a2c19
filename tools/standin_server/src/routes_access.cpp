/*
 * Answers the ping by which a client learns who the organisation is, where its images are, and
 * whether its app name and type match the demo data.
 */
#include "route_context.h"

#include <nlohmann/json.hpp>
#include "routes.h"

namespace standin {

void registerAccessRoutes(RouteContext& context) {
  // Server selection: says who the organisation is and whether this app may use it.
  context.get("/ping", [&context](const httplib::Request& request, httplib::Response& response) {
    // Only missing parameters are an error. Wrong values still get a 200 with "status" true, and
    // just "auth" turns false, so a client has to look at that field.
    if (!request.has_param("app_type") || !request.has_param("app_name")) {
      sendError(response, 422, "The app_type and app_name fields are required.");
      return;
    }
    const DemoData& data = context.data();
    const DemoOrganisation& organisation = data.organisation;
    // Read on each request rather than at registration, so the image URLs follow a host set later.
    const std::string origin = "https://" + context.host();
    const bool auth =
        request.get_param_value("app_name") == data.appName && request.get_param_value("app_type") == data.appType;
    sendJson(response, Json{
                           {"status", true},
                           {"message", "Server is reachable."},
                           {"client_name", organisation.clientName},
                           {"client_site", organisation.clientSite},
                           {"logo", organisation.logo},
                           {"logo_url", origin + organisation.logoPath},
                           {"code", organisation.code},
                           {"company_logo_url", origin + organisation.companyLogoPath},
                           {"home_background_url", origin + organisation.homeBackgroundPath},
                           {"auth", auth},
                       });
  });
}

}  // namespace standin
