#include "app/data/repository/set_password/set_password_repository.h"

#include <http/transport_error.h>

#include "app/core/network/api_exceptions.h"
#include "app/core/user_message.h"
#include "app/data/provider/set_password/set_password_service.h"

SetPasswordRepository::SetPasswordRepository(std::shared_ptr<SetPasswordService> setPasswordService)
    : setPasswordService(std::move(setPasswordService)) {}

QCoro::Task<SetPasswordModel> SetPasswordRepository::postSetPassword() {
  const auto service = setPasswordService;
  http::Response response;
  try {
    response = co_await service->postSetPasswordProvider();
  } catch (const http::TransportError& error) {
    throw UserMessage(ApiExceptions::fromError(error).message());
  }
  co_return SetPasswordModel::fromJsonStatus(response.data);
}
