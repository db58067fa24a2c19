#include "app/core/repository/base_repository.h"

#include "app/core/controller/detached_task.h"
#include "app/core/network/api_exceptions.h"
#include "app/core/user_message.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "reactive/container.h"

void BaseRepository::exceptionHandler(const http::TransportError& error) {
  // Without the server step makeLogout does not wait: the session is over when this returns.
  if (refusesCurrentSession(error)) startDetached(makeLogout(false));
  throw UserMessage(ApiExceptions::fromError(error).message());
}

void BaseRepository::handleWithoutRepository(const http::TransportError& error) {
  if (refusesCurrentSession(error)) {
    endSessionLocally();
    showSignIn(std::nullopt);
  }
  throw UserMessage(ApiExceptions::fromError(error).message());
}

bool BaseRepository::refusesCurrentSession(const http::TransportError& error) {
  if (!error.response() || error.response()->statusCode != 401) return false;
  auto& container = reactive::Container::instance();
  const QString token =
      container.find<MySecureStorage>()->read(QLatin1String(MySecureStorage::kAccessToken)).value_or(QString());
  if (token.isEmpty() && !container.find<MyPreferences>()->getBool(QStringLiteral("login"))) return false;
  // Answers to calls made with an earlier session's token arrive after it has ended.
  const QString sent = error.requestOptions().header(QStringLiteral("Authorization"));
  return sent.isNull() || sent == QStringLiteral("Bearer ") + token;
}
