/*
 * Carries why a call failed: `perform` in client.cpp catches or builds one, passes it to the
 * interceptors' onError, then throws it to the caller.
 */
#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "http/request_options.h"
#include "http/response.h"

namespace http {

enum class ErrorKind {
  connectionTimeout,
  sendTimeout,
  // Also used when the whole call outlasts twice its receive time-out: with 30 s set, at 60 s.
  receiveTimeout,
  badCertificate,
  // Covers refused redirects too; their response has status and headers but no body.
  badResponse,
  cancel,
  connectionError,
  // Includes answers over the size cap and 2xx answers with unreadable JSON.
  unknown,
};

// A failed call: its kind, the answer for bad responses, the underlying error's description
// and a message text.
class TransportError : public std::exception {
 public:
  TransportError() = default;
  TransportError(ErrorKind kind, RequestOptions requestOptions, QString error, QString message,
                 std::optional<Response> response = std::nullopt);

  ErrorKind kind() const { return kind_; }
  const RequestOptions& requestOptions() const { return requestOptions_; }
  const std::optional<Response>& response() const { return response_; }
  const QString& error() const { return error_; }
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  ErrorKind kind_ = ErrorKind::unknown;
  RequestOptions requestOptions_;
  QString error_;
  QString message_;
  std::optional<Response> response_;
  std::string what_;
};

const char* toString(ErrorKind kind);

}  // namespace http
