#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/data/model/server/server_model.h"

class ServerService;

// Decides what a ping answer means. Never fails: every failure is a status-false model.
class ServerRepository {
 public:
  static constexpr const char* kInvalidHost = "Invalid host";
  static constexpr const char* kInternalError = "Internal error!";

  explicit ServerRepository(std::shared_ptr<ServerService> serverService);

  // `host` is trimmed by the caller.
  QCoro::Task<ServerModel> getServer(QString host);

  std::shared_ptr<ServerService> serverService;
};
