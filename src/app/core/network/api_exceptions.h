#pragma once

#include <QString>
#include <exception>
#include <string>

#include <http/transport_error.h>

// The user message for a failed call to the server.
class ApiExceptions : public std::exception {
 public:
  explicit ApiExceptions(QString message);

  static ApiExceptions fromError(const http::TransportError& error);

  const QString& message() const { return message_; }
  QString toString() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  QString message_;
  std::string what_;
};
