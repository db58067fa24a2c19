#include "http/client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>

#include "reply_watch.h"

namespace http {

namespace {

struct DeleteLater {
  void operator()(QObject* object) const {
    if (object) object->deleteLater();
  }
};

bool isJsonContentType(const QByteArray& contentType) {
  const QByteArray mime = contentType.split(';').first().trimmed().toLower();
  return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

// Reads the answer; `strict` makes a malformed JSON body an error instead of a text.
Response readResponse(QNetworkReply* reply, const RequestOptions& request, bool strict) {
  Response response;
  response.requestOptions = request;
  response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  response.headers = reply->rawHeaderPairs();
  response.rawBody = reply->readAll();
  if (response.rawBody.isEmpty()) return response;
  if (isJsonContentType(response.header("Content-Type"))) {
    response.data = Json::parse(response.rawBody.toStdString(), nullptr, false);
    if (!response.data.is_discarded()) return response;
    if (strict) throw std::invalid_argument("the answer is not valid JSON");
  }
  response.data = response.rawBody.toStdString();
  return response;
}

QString describe(QNetworkReply* reply, const QList<QSslError>& sslErrors) {
  QString text = reply->errorString();
  for (const auto& error : sslErrors) text += QStringLiteral("; ") + error.errorString();
  return text;
}

ErrorKind kindOf(QNetworkReply::NetworkError error, bool certificateRejected) {
  if (certificateRejected) return ErrorKind::badCertificate;
  switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return ErrorKind::connectionTimeout;
    case QNetworkReply::OperationCanceledError:
      return ErrorKind::cancel;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
      return ErrorKind::connectionError;
    default:
      return ErrorKind::unknown;
  }
}

QString messageOf(ErrorKind kind, const RequestOptions& request, const QString& error, int status) {
  switch (kind) {
    case ErrorKind::connectionTimeout:
      return QStringLiteral("The connection took longer than %1 ms and was aborted.").arg(request.connectTimeout.count());
    case ErrorKind::sendTimeout:
      return QStringLiteral("Sending took longer than %1 ms and was aborted.").arg(request.sendTimeout.count());
    case ErrorKind::receiveTimeout:
      return QStringLiteral("Receiving took longer than %1 ms and was aborted.").arg(request.receiveTimeout.count());
    case ErrorKind::badCertificate:
      return QStringLiteral("The server certificate was not accepted: ") + error;
    case ErrorKind::badResponse:
      return QStringLiteral("The server answered with status %1.").arg(status);
    case ErrorKind::cancel:
      return QStringLiteral("The request was cancelled.");
    case ErrorKind::connectionError:
      return QStringLiteral("The connection failed: ") + error;
    case ErrorKind::unknown:
      return error;
  }
  return error;
}

TransportError failureOf(QNetworkReply* reply, const ReplyWatch& watch, const RequestOptions& request) {
  const QString error = describe(reply, watch.sslErrors());
  auto make = [&](ErrorKind kind, std::optional<Response> response = std::nullopt) {
    const int status = response ? response->statusCode : 0;
    return TransportError(kind, request, error, messageOf(kind, request, error, status), std::move(response));
  };
  switch (watch.abortReason()) {
    case ReplyWatch::Abort::connectTimeout: return make(ErrorKind::connectionTimeout);
    case ReplyWatch::Abort::sendTimeout: return make(ErrorKind::sendTimeout);
    case ReplyWatch::Abort::receiveTimeout: return make(ErrorKind::receiveTimeout);
    case ReplyWatch::Abort::cancel: return make(ErrorKind::cancel);
    case ReplyWatch::Abort::none: break;
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return make(kindOf(reply->error(), !watch.sslErrors().isEmpty()));
  if (status.toInt() < 200 || status.toInt() > 299) return make(ErrorKind::badResponse, readResponse(reply, request, false));
  // The answer started but broke off.
  return make(ErrorKind::connectionError);
}

QCoro::Task<Response> perform(std::shared_ptr<QNetworkAccessManager> manager, std::shared_ptr<TrustList> trust,
                              QList<std::shared_ptr<Interceptor>> interceptors, RequestOptions request) {
  std::optional<TransportError> failure;
  std::optional<Response> response;
  try {
    for (const auto& interceptor : interceptors) interceptor->onRequest(request);
  } catch (TransportError& error) {
    failure = std::move(error);
  }
  if (!failure && request.cancelToken.isCancelled()) {
    failure = TransportError(ErrorKind::cancel, request, QString(), messageOf(ErrorKind::cancel, request, {}, 0));
  }
  if (!failure) {
    QNetworkRequest networkRequest(request.uri());
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
      networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    const QByteArray body = request.body();
    if (request.data && request.header(QStringLiteral("Content-Type")).isNull()) {
      networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    networkRequest.setSslConfiguration(trust->sslConfiguration());
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        request.method == "GET" ? manager->get(networkRequest)
        : request.method == "POST" ? manager->post(networkRequest, body)
                                   : manager->sendCustomRequest(networkRequest, request.method, body));
    ReplyWatch watch(reply.get(), request);
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = watch.abortReason() == ReplyWatch::Abort::none && reply->error() == QNetworkReply::NoError &&
                          status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    if (!answered) {
      failure = failureOf(reply.get(), watch, request);
    } else {
      try {
        response = readResponse(reply.get(), request, true);
      } catch (const std::exception& error) {
        const QString text = QStringLiteral("FormatException: ") + QString::fromUtf8(error.what());
        failure = TransportError(ErrorKind::unknown, request, text, text);
      }
    }
  }
  if (failure) {
    for (const auto& interceptor : interceptors) interceptor->onError(*failure);
    throw *failure;
  }
  for (const auto& interceptor : interceptors) interceptor->onResponse(*response);
  co_return std::move(*response);
}

}  // namespace

Client::Client(std::shared_ptr<TrustList> trust, BaseOptions options)
    : trust_(std::move(trust)),
      options_(std::move(options)),
      manager_(new QNetworkAccessManager, DeleteLater()) {
  if (!trust_) trust_ = std::make_shared<TrustList>();
}

Client::~Client() = default;

void Client::addInterceptor(std::shared_ptr<Interceptor> interceptor) { interceptors_.append(std::move(interceptor)); }

QCoro::Task<Response> Client::get(QString path, Options options, QueryParameters queryParameters,
                                  CancelToken cancelToken) {
  return request("GET", std::move(path), std::nullopt, std::move(options), std::move(queryParameters),
                 std::move(cancelToken));
}

QCoro::Task<Response> Client::post(QString path, std::optional<Json> data, Options options,
                                   QueryParameters queryParameters, CancelToken cancelToken) {
  return request("POST", std::move(path), std::move(data), std::move(options), std::move(queryParameters),
                 std::move(cancelToken));
}

QCoro::Task<Response> Client::request(QByteArray method, QString path, std::optional<Json> data, Options options,
                                      QueryParameters queryParameters, CancelToken cancelToken) {
  RequestOptions request;
  request.method = std::move(method);
  request.baseUrl = options_.baseUrl;
  request.path = std::move(path);
  request.queryParameters = std::move(queryParameters);
  request.headers = options_.headers;
  for (auto it = options.headers.cbegin(); it != options.headers.cend(); ++it) {
    // A per-call header replaces a base header of the same name, whatever its case.
    for (auto base = request.headers.begin(); base != request.headers.end();) {
      base = base.key().compare(it.key(), Qt::CaseInsensitive) == 0 ? request.headers.erase(base) : std::next(base);
    }
    request.headers.insert(it.key(), it.value());
  }
  request.data = std::move(data);
  request.connectTimeout = options_.connectTimeout;
  request.sendTimeout = options.sendTimeout.value_or(options_.sendTimeout);
  request.receiveTimeout = options.receiveTimeout.value_or(options_.receiveTimeout);
  request.cancelToken = std::move(cancelToken);
  if (trust_->generation() != trustGeneration_) {
    // Cached connections keep the TLS settings they were opened with.
    manager_->clearConnectionCache();
    trustGeneration_ = trust_->generation();
  }
  // Only shared pieces go into the call, so it may outlive this client.
  return perform(manager_, trust_, interceptors_, std::move(request));
}

}  // namespace http
