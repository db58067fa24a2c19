#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <http/response.h>

// The ping of a server the user names, before any server is chosen: a client of its own,
// no bearer header.
class ServerService {
 public:
  // A host name or address with an optional port, and nothing else: no scheme, user part,
  // path, query or blanks. Only such a host is ever asked, so a session's token can never go
  // to a place the user did not mean.
  static bool isValidHost(const QString& host);

  // GET "https://" + host + "/api/mobile-app/ping?app_type=1&app_name=veltrane". Throws
  // std::invalid_argument for a host that isValidHost refuses, without a request.
  QCoro::Task<http::Response> getServerProvider(QString host);
};
