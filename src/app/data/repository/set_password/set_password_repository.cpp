/*
 * Sends the password change through the service and reads the answer's status, with the message
 * conversion wrapped around the request alone.
 */
#include "app/data/repository/set_password/set_password_repository.h"

#include "app/core/repository/user_message_call.h"
#include "app/data/provider/set_password/set_password_service.h"

SetPasswordRepository::SetPasswordRepository(std::shared_ptr<SetPasswordService> setPasswordService)
    : setPasswordService(std::move(setPasswordService)) {}

QCoro::Task<SetPasswordModel> SetPasswordRepository::postSetPassword() {
  // The copy keeps the service alive across the wait.
  const auto service = setPasswordService;
  const http::Response response = co_await withUserMessage(service->postSetPasswordProvider());
  co_return SetPasswordModel::fromJsonStatus(response.data);
}
