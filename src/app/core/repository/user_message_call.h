#pragma once

#include <qcoro/qcorotask.h>

#include <http/transport_error.h>

#include "app/core/network/api_exceptions.h"
#include "app/core/user_message.h"

// Awaits `call`; a transport error is thrown as the user's message, without the 401 rule of
// BaseRepository (for the calls that make or end a session themselves).
template <class T>
QCoro::Task<T> withUserMessage(QCoro::Task<T> call) {
  try {
    co_return co_await std::move(call);
  } catch (const http::TransportError& error) {
    throw UserMessage(ApiExceptions::fromError(error).message());
  }
}
