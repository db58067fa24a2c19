#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/json.h>
#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The view-tab update: the server learns which page was selected or marked favourite.
class TabService : public BaseService {
 public:
  TabService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // POST "/reservation-view-tab-group" with `body` and the bearer header, to the client's
  // current base URL.
  QCoro::Task<http::Response> updateReservationViewTabProvider(http::Json body);

  std::shared_ptr<ApiClient> apiClient;
};
