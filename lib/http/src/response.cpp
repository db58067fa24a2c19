/*
 * Looks up a response header ignoring case; the first match wins, none gives empty bytes.
 */
#include "http/response.h"

namespace http {

QByteArray Response::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

}  // namespace http
