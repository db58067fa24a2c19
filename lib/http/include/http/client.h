#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "http/base_options.h"
#include "http/cancel_token.h"
#include "http/interceptor.h"
#include "http/json.h"
#include "http/request_options.h"
#include "http/response.h"
#include "http/transport_error.h"
#include "http/trust_list.h"

namespace http {

// An HTTP client on the event loop. Every call validates the server certificate against the
// trust list; an answer outside 200..299 fails with ErrorKind::badResponse. Calls throw
// TransportError. A call in flight keeps what it needs alive, so the client may be destroyed
// while calls run. Main thread only.
class Client {
 public:
  explicit Client(std::shared_ptr<TrustList> trust, BaseOptions options = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  BaseOptions& options() { return options_; }
  const BaseOptions& options() const { return options_; }
  void setOptions(BaseOptions options) { options_ = std::move(options); }

  QList<std::shared_ptr<Interceptor>>& interceptors() { return interceptors_; }
  void addInterceptor(std::shared_ptr<Interceptor> interceptor);

  const std::shared_ptr<TrustList>& trustList() const { return trust_; }

  QCoro::Task<Response> get(QString path, Options options = {}, QueryParameters queryParameters = {},
                            CancelToken cancelToken = {});
  QCoro::Task<Response> post(QString path, std::optional<Json> data = std::nullopt, Options options = {},
                             QueryParameters queryParameters = {}, CancelToken cancelToken = {});
  QCoro::Task<Response> request(QByteArray method, QString path, std::optional<Json> data, Options options,
                                QueryParameters queryParameters, CancelToken cancelToken);

 private:
  std::shared_ptr<TrustList> trust_;
  BaseOptions options_;
  QList<std::shared_ptr<Interceptor>> interceptors_;
  std::shared_ptr<QNetworkAccessManager> manager_;
  int trustGeneration_ = 0;
};

}  // namespace http
