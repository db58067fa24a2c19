#pragma once

#include <http/response.h>
#include <qcoro/qcorotask.h>

#include <memory>

#include "app/core/provider/base_provider.h"

class ApiClient;

// Reads the home modules from the server, with the bearer header.
class HomeModuleService : public BaseService {
 public:
  HomeModuleService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/home-modules" on the stored host.
  QCoro::Task<http::Response> getHomeModuleList();

  std::shared_ptr<ApiClient> apiClient;
};
