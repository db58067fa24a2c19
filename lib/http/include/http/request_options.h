#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "http/base_options.h"
#include "http/cancel_token.h"
#include "http/json_body.h"

namespace http {

// Query keys and values in order; encoded into the URL.
using QueryParameters = QList<QPair<QString, QString>>;

// Per-call options: headers override the client's ones by name; unset time-outs use the client's.
struct Options {
  Headers headers{};
  std::optional<std::chrono::milliseconds> sendTimeout{};
  std::optional<std::chrono::milliseconds> receiveTimeout{};
};

// Everything about one call, as the interceptors see it.
struct RequestOptions {
  QByteArray method = "GET";
  QString baseUrl;
  QString path;  // joined to baseUrl; an absolute URL is used unchanged
  QueryParameters queryParameters;
  Headers headers{};
  // The body: a JSON string value goes out as its text unchanged, anything else is encoded.
  JsonBody data;
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds sendTimeout{0};
  std::chrono::milliseconds receiveTimeout{0};
  CancelToken cancelToken;

  // The URL that goes out: base URL + path + encoded query.
  QUrl uri() const;
  // The body bytes, or empty when there is none.
  QByteArray body() const;
  // A header value by case-insensitive name, or a null string.
  QString header(const QString& name) const;
};

}  // namespace http
