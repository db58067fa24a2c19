#pragma once

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <http/transport_error.h>

#include "app/core/controller/base_controller.h"

// Base of the repositories that reach the server through a service: a transport error becomes
// the user's message, and a 401 ends the session on this device first.
class BaseRepository : public BaseController {
  Q_OBJECT
 public:
  using BaseController::BaseController;

  // Ends the session when `error` refuses the current session with 401 (once: a session that is
  // already over, or a token that is no longer the stored one, is left alone), then throws
  // UserMessage with the error's message.
  [[noreturn]] void exceptionHandler(const http::TransportError& error);

 protected:
  // Awaits `call`; a transport error goes through exceptionHandler, anything else passes unchanged.
  template <class T>
  QCoro::Task<T> handled(QCoro::Task<T> call) {
    QPointer<BaseRepository> self(this);
    try {
      co_return co_await std::move(call);
    } catch (const http::TransportError& error) {
      if (self) self->exceptionHandler(error);
      handleWithoutRepository(error);
    }
  }

 private:
  static bool refusesCurrentSession(const http::TransportError& error);
  [[noreturn]] static void handleWithoutRepository(const http::TransportError& error);
};
