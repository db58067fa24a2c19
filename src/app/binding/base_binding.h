#pragma once

#include <memory>

class ApiClient;

// The root view's binding: the one shared client and every service and repository, built at
// once; the screen controllers, registered by type and built at their first lookup. Needs the
// store wrappers and box wrappers registered (start-up).
class BaseBinding {
 public:
  void dependencies();
  // The platform's services (URL launcher, file opener, share sheet, geocoder, biometric check):
  // part of dependencies(), and all a tool that shows screens without the rest needs.
  static void platformServices();

  // The shared client built by dependencies(); null before.
  const std::shared_ptr<ApiClient>& apiClient() const { return apiClient_; }

 private:
  std::shared_ptr<ApiClient> apiClient_;
};
