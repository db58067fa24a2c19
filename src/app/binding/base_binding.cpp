#include "app/binding/base_binding.h"

#include "app/controller/logout/logout_controller.h"
#include "app/core/network/api_client.h"
#include "app/data/provider/logout/logout_service.h"
#include "app/data/repository/logout/logout_repository.h"
#include "app/data/shared/my_preferences.h"
#include "platform/push_message.h"
#include "reactive/container.h"

void BaseBinding::dependencies() {
  auto& container = reactive::Container::instance();
  const auto apiClient = std::make_shared<ApiClient>();
  apiClient_ = apiClient;
  const auto myPreferences = container.find<MyPreferences>();

  container.lazyPut<platform::PushMessage>([] { return std::make_shared<platform::PushMessage>(); });

  const auto logoutService = std::make_shared<LogoutService>(apiClient, myPreferences);
  const auto logoutRepository = std::make_shared<LogoutRepository>(logoutService);
  container.lazyPut<LogoutController>(
      [logoutRepository] { return std::make_shared<LogoutController>(logoutRepository); });
}
