#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "http/json_body.h"
#include "http/request_options.h"

namespace http {

// An HTTP answer. `data` is the decoded JSON for a JSON content type, else the body as a
// JSON string; null when the body is empty.
struct Response {
  int statusCode = 0;
  QString statusMessage;
  QList<QPair<QByteArray, QByteArray>> headers;
  JsonBody data;
  QByteArray rawBody;
  RequestOptions requestOptions;

  // A header value by case-insensitive name, or a null array.
  QByteArray header(const QByteArray& name) const;
};

}  // namespace http
