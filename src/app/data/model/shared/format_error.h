#pragma once

#include <stdexcept>

#include <QString>

// A JSON answer whose shape a strict reader does not accept. The text names the
// record and the key.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};
