#include "app/data/provider/server/server_service.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <stdexcept>

#include "app/constants/app_global.h"
#include "app/core/network/api_client.h"
#include "app/data/model/login/login_post_model.h"

bool ServerService::isValidHost(const QString& host) {
  // Labels of letters, digits and inner hyphens, or an IPv6 address in brackets; then an
  // optional port.
  static const QRegularExpression pattern(
      QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|((?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                     "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*))(?::([0-9]{1,5}))?\\z"));
  if (host.size() > 260) return false;
  const QRegularExpressionMatch match = pattern.match(host);
  if (!match.hasMatch()) return false;
  if (const QString v6 = match.captured(1); !v6.isEmpty()) {
    QHostAddress address;
    if (!address.setAddress(v6) || address.protocol() != QAbstractSocket::IPv6Protocol) return false;
  }
  if (match.captured(2).size() > 253) return false;
  if (const QString port = match.captured(3); !port.isEmpty()) {
    const int number = port.toInt();
    if (number < 1 || number > 65535) return false;
  }
  return true;
}

QCoro::Task<http::Response> ServerService::getServerProvider(QString host) {
  if (!isValidHost(host)) throw std::invalid_argument("not a host name");
  // A client of its own: the shared one points at the chosen server, and sends the bearer header.
  ApiClient client;
  const http::QueryParameters query{{QStringLiteral("app_type"), QString::number(LoginPostModel::kAppType)},
                                    {QStringLiteral("app_name"), QLatin1String(LoginPostModel::kAppName)}};
  co_return co_await client.get(baseUrlForHost(host) + QStringLiteral("/ping"), {}, query);
}
