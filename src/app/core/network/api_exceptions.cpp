/*
 * Turns a transport error into one fixed sentence for the user. The error's kind picks the
 * sentence, and for a bad response the HTTP status does. The error's own text is only searched,
 * never shown.
 */
#include "app/core/network/api_exceptions.h"

namespace {

QString badResponseMessage(const http::TransportError& error) {
  // An error without a response counts as status 0 and gets the default text, as does an unlisted
  // status such as 503.
  switch (error.response() ? error.response()->statusCode : 0) {
    case 400: return QStringLiteral("Bad request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not found");
    case 500: return QStringLiteral("Internal server error");
    case 502: return QStringLiteral("Bad gateway");
    default: return QStringLiteral("Oops something went wrong");
  }
}

}  // namespace

// what_ is converted from message_, since the parameter has been moved from by then; this needs
// message_ declared before what_.
ApiExceptions::ApiExceptions(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

ApiExceptions ApiExceptions::fromError(const http::TransportError& error) {
  using http::ErrorKind;
  switch (error.kind()) {
    case ErrorKind::connectionTimeout: return ApiExceptions(QStringLiteral("Connection timeout with API server"));
    case ErrorKind::sendTimeout: return ApiExceptions(QStringLiteral("Send timeout in connection with API server"));
    case ErrorKind::receiveTimeout:
      return ApiExceptions(QStringLiteral("Receive timeout in connection with API server"));
    case ErrorKind::badCertificate: return ApiExceptions(QStringLiteral("Something went wrong"));
    case ErrorKind::badResponse: return ApiExceptions(badResponseMessage(error));
    case ErrorKind::cancel: return ApiExceptions(QStringLiteral("Request to API server was cancelled"));
    case ErrorKind::connectionError: return ApiExceptions(QStringLiteral("Something went wrong"));
    case ErrorKind::unknown: break;
  }
  // Only the unknown kind is decided by the error's text.
  return ApiExceptions(error.message().contains(QStringLiteral("SocketException"))
                           ? QStringLiteral("No Internet")
                           : QStringLiteral("Unexpected error occurred"));
}
