#include "app/data/repository/local/view_tab_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/local/view_tab_service.h"

ViewTabRepository::ViewTabRepository(std::shared_ptr<ViewTabService> viewTabService)
    : viewTabService(std::move(viewTabService)) {}

QCoro::Task<QList<std::shared_ptr<ReservationViewTabContainerModel>>>
ViewTabRepository::getReservationViewTabContainerList() {
  // The service lives for the process; held here so the call never outlives it.
  const auto service = viewTabService;
  const http::Response response = co_await handled(service->getReservationViewTabContainerList());
  co_return json_fields::readList<ReservationViewTabContainerModel>(response.data, "ReservationViewTabContainerModel");
}

QCoro::Task<QList<std::shared_ptr<ReservationViewTabGroupModel>>> ViewTabRepository::getReservationViewTabGroupList() {
  // The service lives for the process; held here so the call never outlives it.
  const auto service = viewTabService;
  const http::Response response = co_await handled(service->getReservationViewTabGroupList());
  co_return json_fields::readList<ReservationViewTabGroupModel>(response.data, "ReservationViewTabGroupModel");
}
