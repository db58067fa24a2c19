#pragma once

#include <QMap>
#include <QString>
#include <chrono>

namespace http {

using Headers = QMap<QString, QString>;

// Options that a client applies to every call. A time-out of zero means none.
struct BaseOptions {
  QString baseUrl;
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(60)};
  std::chrono::milliseconds sendTimeout{0};
  std::chrono::milliseconds receiveTimeout{std::chrono::seconds(60)};
  Headers headers{};
};

}  // namespace http
