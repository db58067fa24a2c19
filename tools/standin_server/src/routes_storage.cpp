/*
 * Answers picture requests by file name alone, with a 404 when the asset lookup finds nothing.
 */
#include "assets.h"
#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

void registerStorageRoutes(RouteContext& context) {
  context.getFromRoot(R"(/storage/(logos|backgrounds)/([A-Za-z0-9_]+\.(png|jpg)))",
                      [](const httplib::Request& request, httplib::Response& response) {
                        // Group 2 is the file name with its extension, group 3 the extension
                        // alone; the folder in group 1 plays no part.
                        const auto file = assets::find(request.matches[2]);
                        if (!file) {
                          response.status = 404;
                          return;
                        }
                        const bool png = request.matches[3] == "png";
                        response.set_content(std::string(*file), png ? "image/png" : "image/jpeg");
                      });
}

}  // namespace standin
