/*
 * Builds the authorization header for a service's requests. The token is asked of the secure
 * storage at each call and not kept here, so options made after a new sign-in carry the new token.
 */
#include "app/core/provider/base_provider.h"

#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "reactive/container.h"

BaseService::BaseService(std::shared_ptr<MyPreferences> myPreferences) : myPreferences(std::move(myPreferences)) {}

BaseService::~BaseService() = default;

http::Options BaseService::getOptions() const {
  const auto storage = reactive::Container::instance().find<MySecureStorage>();
  const QString token = storage->read(QLatin1String(MySecureStorage::kAccessToken)).value_or(QString());
  http::Options options;
  options.headers.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
  return options;
}
