/*
 * Carries a failed request's details in one error and gives each error kind a printable name.
 */
#include "http/transport_error.h"

namespace http {

// what_ reads the member message_, as the parameter is already moved from; message_ must therefore
// stay declared before what_, since members initialize in declaration order.
TransportError::TransportError(ErrorKind kind, RequestOptions requestOptions, QString error, QString message,
                               std::optional<Response> response)
    : kind_(kind),
      requestOptions_(std::move(requestOptions)),
      error_(std::move(error)),
      message_(std::move(message)),
      response_(std::move(response)),
      what_(message_.toStdString()) {}

const char* toString(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::connectionTimeout: return "connectionTimeout";
    case ErrorKind::sendTimeout: return "sendTimeout";
    case ErrorKind::receiveTimeout: return "receiveTimeout";
    case ErrorKind::badCertificate: return "badCertificate";
    case ErrorKind::badResponse: return "badResponse";
    case ErrorKind::cancel: return "cancel";
    case ErrorKind::connectionError: return "connectionError";
    case ErrorKind::unknown: return "unknown";
  }
  // Reached only when kind holds a value outside the cases above.
  return "unknown";
}

}  // namespace http
