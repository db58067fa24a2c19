#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <memory>

#include <qcoro/qcorotask.h>

#include "http/base_options.h"
#include "http/cancel_token.h"
#include "http/interceptor.h"
#include "http/json_body.h"
#include "http/request_options.h"
#include "http/response.h"
#include "http/transport_error.h"
#include "http/trust_list.h"

namespace http {

// Limits every call enforces. The largest real answer is a few MiB and a few levels deep.
// An answer past the size (counted as it arrives) fails as ErrorKind::unknown.
inline constexpr qint64 kMaxResponseBytes = 32 * 1024 * 1024;
// A JSON answer nested deeper fails as a format error, so no later step recurses without bound;
// it is well below what a box can store, so any answer accepted can be cached.
inline constexpr int kMaxJsonDepth = 256;
// Same-origin redirects followed before the call fails as ErrorKind::badResponse.
inline constexpr int kMaxRedirects = 5;

// An HTTP client on the event loop. Every call validates the server certificate against the
// trust list; an answer outside 200..299 fails with ErrorKind::badResponse, and so does a
// redirect to another scheme, host or port (it is not followed). A large JSON answer is parsed
// on a worker thread. Calls throw TransportError. A call in flight keeps what it needs alive,
// so the client may be destroyed while calls run. Main thread only.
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
  QCoro::Task<Response> post(QString path, JsonBody data = {}, Options options = {},
                             QueryParameters queryParameters = {}, CancelToken cancelToken = {});
  QCoro::Task<Response> request(QByteArray method, QString path, JsonBody data, Options options,
                                QueryParameters queryParameters, CancelToken cancelToken);

 private:
  std::shared_ptr<TrustList> trust_;
  BaseOptions options_;
  QList<std::shared_ptr<Interceptor>> interceptors_;
  std::shared_ptr<QNetworkAccessManager> manager_;
  int trustGeneration_ = 0;
};

}  // namespace http
