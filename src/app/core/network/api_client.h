#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include <http/client.h>

// The one client every service talks to the server through: the base URL of the chosen host,
// time-outs of 60 seconds and the logging interceptor.
class ApiClient {
 public:
  // A client of the process-wide HTTP settings.
  ApiClient();
  explicit ApiClient(std::unique_ptr<http::Client> client);

  // Points the client at the current gBaseUrl; services call it before every request.
  void updateBaseUrl();

  QCoro::Task<http::Response> get(QString path, http::Options options = {}, http::QueryParameters queryParameters = {});
  QCoro::Task<http::Response> post(QString path, http::JsonBody data = {}, http::Options options = {});

  http::Client& client() { return *client_; }

 private:
  std::unique_ptr<http::Client> client_;
};
