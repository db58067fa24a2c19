/*
 * Turns one ping of a host into a ServerModel: the host is checked first, then the service is
 * asked, and the answer is either parsed or replaced by one of two fixed failure texts.
 */
#include "app/data/repository/server/server_repository.h"

#include <exception>

#include "app/data/provider/server/server_service.h"

ServerRepository::ServerRepository(std::shared_ptr<ServerService> serverService)
    : serverService(std::move(serverService)) {}

QCoro::Task<ServerModel> ServerRepository::getServer(QString host) {
  const auto service = serverService;
  const ServerModel invalidHost = ServerModel::failure(QLatin1String(kInvalidHost));
  if (!ServerService::isValidHost(host)) co_return invalidHost;
  try {
    const http::Response response = co_await service->getServerProvider(host);
    // The body is read only on a 200; another code, or a 200 with a false status, falls through to
    // kInternalError.
    if (response.statusCode == 200 && ServerModel::fromJsonStatus(response.data).status)
      co_return ServerModel::fromJson(response.data);
  } catch (const std::exception&) {
    // Unreachable, refused, or an answer of the wrong shape.
    co_return invalidHost;
  }
  // The server's own message is not shown here.
  co_return ServerModel::failure(QLatin1String(kInternalError));
}
