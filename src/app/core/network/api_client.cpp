/*
 * Sets up one HTTP client when constructed and forwards GET and POST calls to it.
 */
#include "app/core/network/api_client.h"

#include <chrono>

#include "app/constants/app_global.h"
#include "app/core/logger/logger_interceptor.h"
#include "helpers/my_http.h"

ApiClient::ApiClient() : ApiClient(MyHttpSettings::global().createHttpClient()) {}

// The default constructor ends here too, so a client handed in gets the same URL, time-outs and
// logger.
ApiClient::ApiClient(std::unique_ptr<http::Client> client) : client_(std::move(client)) {
  http::BaseOptions& options = client_->options();
  // Takes gBaseUrl as it is now; once the host changes, updateBaseUrl() has to run before the next
  // request.
  options.baseUrl = gBaseUrl;
  options.connectTimeout = std::chrono::seconds(60);
  options.receiveTimeout = std::chrono::seconds(60);
  client_->addInterceptor(std::make_shared<LoggerInterceptor>());
}

void ApiClient::updateBaseUrl() { client_->options().baseUrl = gBaseUrl; }

// The wrapped client keeps each call alive on its own, so these just hand the task on.
QCoro::Task<http::Response> ApiClient::get(QString path, http::Options options, http::QueryParameters queryParameters) {
  return client_->get(std::move(path), std::move(options), std::move(queryParameters));
}

QCoro::Task<http::Response> ApiClient::post(QString path, http::JsonBody data, http::Options options) {
  return client_->post(std::move(path), std::move(data), std::move(options));
}
