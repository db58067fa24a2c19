#pragma once

#include <QString>
#include <exception>
#include <string>

// The one message a failed operation gives the user; repositories throw it, controllers show it.
class UserMessage : public std::exception {
 public:
  explicit UserMessage(QString message);

  const QString& message() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  QString message_;
  std::string what_;
};
