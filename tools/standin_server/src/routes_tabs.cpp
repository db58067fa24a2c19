/*
 * Stores which reservation page a user has selected and which are favourites, in a map held in
 * memory. The one handler checks the bearer and the body first, then takes the context's mutex and
 * changes only the fields that were sent with the right type; a field of a wrong type is skipped
 * and the answer is still a success.
 */
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// What a user told the server about one page.
struct TabState {
  bool isSelected = false;
  bool isFavourite = false;
  int favouriteOrder = 0;
};

}  // namespace

void registerTabRoutes(RouteContext& context) {
  // Per user and page; kept by the handler for the server's life.
  auto states = std::make_shared<std::map<std::pair<int, long long>, TabState>>();

  // A page was selected ("is_selected") or (un)marked favourite ("is_favourite").
  context.post("/reservation-view-tab-group",
               [&context, states](const httplib::Request& request, httplib::Response& response) {
                 const std::optional<int> userId = requireBearer(context, request, response);
                 if (!userId) return;
                 const Json body = bodyJson(request);
                 // The test for the key comes before operator[], which on a const object needs the
                 // key to exist.
                 if (!body.is_object() || !body.contains("group_id") || !body["group_id"].is_number_integer()) {
                   sendError(response, 422, "The group id field is required.");
                   return;
                 }
                 const long long groupId = body["group_id"].get<long long>();
                 {
                   const std::lock_guard lock(context.mutex());
                   // A page seen for the first time gets a default entry here.
                   TabState& state = (*states)[{*userId, groupId}];
                   if (body.contains("is_selected") && body["is_selected"].is_boolean()) {
                     // One selected page per user.
                     for (auto& [key, other] : *states)
                       if (key.first == *userId) other.isSelected = false;
                     // Set after the loop, which clears this page too; false therefore leaves the
                     // user with no selected page.
                     state.isSelected = body["is_selected"].get<bool>();
                   }
                   if (body.contains("is_favourite") && body["is_favourite"].is_boolean())
                     state.isFavourite = body["is_favourite"].get<bool>();
                   if (body.contains("favourite_order") && body["favourite_order"].is_number_integer())
                     state.favouriteOrder = body["favourite_order"].get<int>();
                 }
                 sendJson(response, Json{{"status", true}, {"message", "View tab updated successfully."}});
               });
}

}  // namespace standin
