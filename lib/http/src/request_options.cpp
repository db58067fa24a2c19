/*
 * Derives a request's final URL, body bytes and single header values from its option fields,
 * without changing them.
 */
#include "http/request_options.h"

#include <nlohmann/json.hpp>

namespace http {

QUrl RequestOptions::uri() const {
  QUrl url(path);
  if (url.isRelative()) {
    QString base = baseUrl;
    while (base.endsWith('/')) base.chop(1);
    // Exactly one slash joins the two: base "host/api/" and path "users" give "host/api/users"; an
    // empty path leaves the trimmed base.
    url = QUrl(base + (path.startsWith('/') || path.isEmpty() ? path : '/' + path));
  }
  if (!queryParameters.isEmpty()) {
    // Encoded by hand: QUrlQuery leaves '+' as is, which servers read as a blank.
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    // A query already in the path stays in front: "/a?x=1" with y set to "b+c" ends in
    // "x=1&y=b%2Bc".
    for (const auto& [key, value] : queryParameters) {
      if (!query.isEmpty()) query += '&';
      query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  }
  return url;
}

QByteArray RequestOptions::body() const {
  if (!data || data->is_null()) return {};
  // A string goes out as it is; dump() would put JSON quotes around it.
  if (data->is_string()) return QByteArray::fromStdString(data->get<std::string>());
  return QByteArray::fromStdString(data->dump());
}

QString RequestOptions::header(const QString& name) const {
  for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
  }
  return {};
}

}  // namespace http
