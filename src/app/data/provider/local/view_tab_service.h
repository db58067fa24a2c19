#pragma once

#include <http/response.h>
#include <qcoro/qcorotask.h>

#include <memory>

#include "app/core/provider/base_provider.h"

class ApiClient;

// Reads the menu sections and pages from the server, with the bearer header.
class ViewTabService : public BaseService {
 public:
  ViewTabService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/reservation-view-tab-container" on the stored host.
  QCoro::Task<http::Response> getReservationViewTabContainerList();
  // GET "/reservation-view-tab-group" on the stored host.
  QCoro::Task<http::Response> getReservationViewTabGroupList();

  std::shared_ptr<ApiClient> apiClient;
};
