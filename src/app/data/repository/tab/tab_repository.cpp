/*
 * Builds the JSON body for one change of a view tab group, posts it through the service and parses
 * the reply.
 */
#include "app/data/repository/tab/tab_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/provider/tab/tab_service.h"

TabRepository::TabRepository(std::shared_ptr<TabService> tabService) : tabService(std::move(tabService)) {}

QCoro::Task<ReservationViewTabGroupResponseModel> TabRepository::updateReservationViewTab(TabUpdateType type,
                                                                                          qint64 groupId, bool value,
                                                                                          int favouriteOrder) {
  http::Json body = http::Json::object();
  body["group_id"] = groupId;
  // One flag goes with each call: type selected writes is_selected and leaves is_favourite out,
  // and another type does the reverse.
  body[type == TabUpdateType::selected ? "is_selected" : "is_favourite"] = value;
  // Sent for both kinds of change, so a selection carries an order too.
  body["favourite_order"] = favouriteOrder;
  // Held for the whole call; the repository lives for the process anyway.
  const auto service = tabService;
  const http::Response response = co_await service->updateReservationViewTabProvider(std::move(body));
  co_return ReservationViewTabGroupResponseModel::fromJson(response.data);
}
