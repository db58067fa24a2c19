#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/server/server_model.h"
#include "reactive/value.h"

class ServerRepository;

// The server page: pings the host the user typed and, when the server lets this app in,
// keeps it as the chosen server and shows the sign-in page.
class ServerController : public BaseController {
  Q_OBJECT
 public:
  static constexpr const char* kNotAuthorized = "You are not authorized to use this app.";

  explicit ServerController(std::shared_ptr<ServerRepository> serverRepository);

  // The last ping answer.
  reactive::Value<std::optional<ServerModel>> server;
  // The host field's text.
  reactive::Value<QString> hostName{QString()};
  // The host the field showed when the page opened.
  QString existHostName;
  std::shared_ptr<ServerRepository> serverRepository;

  // Fills the host field from "host_name".
  void callAsyncFetch();
  // The Register button: ping, then keep the server and show the sign-in page, or say why not.
  QCoro::Task<> getStatus();

 protected:
  void onInit() override;

 private:
  // Stores the accepted server in one write, points the client at it and opens its boxes, with the
  // files read while the window goes on; all of it is done when this finishes, so the sign-in that
  // follows can only write into this server's boxes. False (and told to the user) when the server
  // could not be stored or its boxes opened.
  QCoro::Task<bool> keepServer(QString host, ServerModel answer);
};
