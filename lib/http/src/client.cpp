#include "http/client.h"

#include <nlohmann/json.hpp>

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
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

// Bodies above this are parsed on a worker thread, so the event loop keeps turning.
constexpr qsizetype kParseOnWorkerBytes = 64 * 1024;

// Whether a JSON text nests arrays and objects deeper than `limit`. Brackets inside strings do
// not count; for text that is not JSON the parser decides anyway.
bool nestedDeeperThan(const QByteArray& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (const char *p = text.constData(), *end = p + text.size(); p < end; ++p) {
    const char c = *p;
    if (inString) {
      if (c == '\\') ++p;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A parsed body, or why it could not be read. Shared, so handing it between threads copies
// no tree.
struct ParsedAnswer {
  Json data;
  QString error;
};

std::shared_ptr<ParsedAnswer> parseAnswer(const QByteArray& body) {
  auto parsed = std::make_shared<ParsedAnswer>();
  if (nestedDeeperThan(body, kMaxJsonDepth)) {
    parsed->error = QStringLiteral("the answer is nested deeper than %1 levels").arg(kMaxJsonDepth);
    return parsed;
  }
  parsed->data = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  if (parsed->data.is_discarded()) parsed->error = QStringLiteral("the answer is not valid JSON");
  return parsed;
}

QCoro::Task<std::shared_ptr<ParsedAnswer>> parseAnswerAsync(QByteArray body) {
  if (body.size() < kParseOnWorkerBytes) co_return parseAnswer(body);
  // The worker holds its own reference to the bytes; this resumes on the calling thread. The
  // future is a named local: awaited as a temporary inside co_return, g++ 12 freed the captured
  // bytes twice.
  const QFuture<std::shared_ptr<ParsedAnswer>> parsing = QtConcurrent::run([body] { return parseAnswer(body); });
  std::shared_ptr<ParsedAnswer> parsed = co_await parsing;
  co_return parsed;
}

// Status and headers of an answer, its body not read.
Response answerHead(QNetworkReply* reply, RequestOptions request) {
  Response response;
  response.requestOptions = std::move(request);
  response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  response.headers = reply->rawHeaderPairs();
  return response;
}

// The answer with its body, parsing a JSON body; `strict` makes a malformed or too deep JSON
// body an error instead of a text.
QCoro::Task<Response> readResponse(QNetworkReply* reply, QByteArray body, RequestOptions request, bool strict) {
  Response response = answerHead(reply, std::move(request));
  response.rawBody = std::move(body);
  if (response.rawBody.isEmpty()) co_return response;
  if (isJsonContentType(response.header("Content-Type"))) {
    const std::shared_ptr<ParsedAnswer> parsed = co_await parseAnswerAsync(response.rawBody);
    if (parsed->error.isEmpty()) {
      response.data = std::move(parsed->data);
      co_return response;
    }
    if (strict) throw std::invalid_argument(parsed->error.toStdString());
  }
  response.data = response.rawBody.toStdString();
  co_return response;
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
    case QNetworkReply::ProxyTimeoutError: return ErrorKind::connectionTimeout;
    case QNetworkReply::OperationCanceledError: return ErrorKind::cancel;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError: return ErrorKind::connectionError;
    default: return ErrorKind::unknown;
  }
}

QString messageOf(ErrorKind kind, const RequestOptions& request, const QString& error, int status) {
  switch (kind) {
    case ErrorKind::connectionTimeout:
      return QStringLiteral("The connection took longer than %1 ms and was aborted.")
          .arg(request.connectTimeout.count());
    case ErrorKind::sendTimeout:
      return QStringLiteral("Sending took longer than %1 ms and was aborted.").arg(request.sendTimeout.count());
    case ErrorKind::receiveTimeout:
      return QStringLiteral("Receiving took longer than %1 ms and was aborted.").arg(request.receiveTimeout.count());
    case ErrorKind::badCertificate: return QStringLiteral("The server certificate was not accepted: ") + error;
    case ErrorKind::badResponse: return QStringLiteral("The server answered with status %1.").arg(status);
    case ErrorKind::cancel: return QStringLiteral("The request was cancelled.");
    case ErrorKind::connectionError: return QStringLiteral("The connection failed: ") + error;
    case ErrorKind::unknown: return error;
  }
  return error;
}

// Why a call failed. `answer` is the read answer when the server's status lay outside 200..299.
TransportError failureOf(QNetworkReply* reply, const ReplyWatch& watch, const RequestOptions& request,
                         std::optional<Response> answer) {
  const QString error = describe(reply, watch.sslErrors());
  auto make = [&](ErrorKind kind, std::optional<Response> response = std::nullopt) {
    const int status = response ? response->statusCode : 0;
    return TransportError(kind, request, error, messageOf(kind, request, error, status), std::move(response));
  };
  switch (watch.abortReason()) {
    case ReplyWatch::Abort::connectTimeout: return make(ErrorKind::connectionTimeout);
    case ReplyWatch::Abort::sendTimeout: return make(ErrorKind::sendTimeout);
    case ReplyWatch::Abort::receiveTimeout: return make(ErrorKind::receiveTimeout);
    case ReplyWatch::Abort::deadline: {
      const QString reason = QStringLiteral("The answer took longer than %1 ms in all and was aborted.")
                                 .arg(2 * request.receiveTimeout.count());
      return TransportError(ErrorKind::receiveTimeout, request, reason, reason);
    }
    case ReplyWatch::Abort::cancel: return make(ErrorKind::cancel);
    case ReplyWatch::Abort::tooLarge: {
      // The client's own refusal: the reason is the whole story.
      const QString reason =
          QStringLiteral("The answer is larger than %1 MiB and was not read.").arg(kMaxResponseBytes >> 20);
      return TransportError(ErrorKind::unknown, request, reason, reason);
    }
    case ReplyWatch::Abort::none: break;
  }
  if (answer) return make(ErrorKind::badResponse, std::move(answer));
  if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
    return make(kindOf(reply->error(), !watch.sslErrors().isEmpty()));
  // The answer started but broke off.
  return make(ErrorKind::connectionError);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  const int defaultPort = a.scheme() == QLatin1String("http") ? 80 : 443;
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port(defaultPort) == b.port(defaultPort);
}

// Where a redirect answer points, resolved against the URL it answered; empty for any other answer.
QUrl redirectTarget(QNetworkReply* reply, const QUrl& from) {
  switch (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308: break;
    default: return {};
  }
  const QByteArray location = reply->rawHeader("Location");
  return location.isEmpty() ? QUrl() : from.resolved(QUrl::fromEncoded(location));
}

// Sends one request of a call to `url`, with the call's body or none; Qt follows no redirect of it.
QNetworkReply* send(QNetworkAccessManager& manager, const TrustList& trust, const RequestOptions& request,
                    const QUrl& url, const QByteArray& method, bool withBody) {
  const QByteArray body = withBody ? request.body() : QByteArray();
  QNetworkRequest networkRequest(url);
  for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
    networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
  }
  if (withBody && request.header(QStringLiteral("Content-Type")).isNull()) {
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  }
  networkRequest.setSslConfiguration(trust.sslConfiguration());
  networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // Qt refuses an answer that inflates past 10 MiB at a ratio above its limit, and a long list of
  // alerts compresses that well; the ratio is held against an answer only above 128 MiB.
  networkRequest.setDecompressedSafetyCheckThreshold(qint64(128) << 20);
  if (method == "GET") return manager.get(networkRequest);
  if (method == "POST") return manager.post(networkRequest, body);
  return manager.sendCustomRequest(networkRequest, method, body);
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
  if (!failure && request.uri().scheme() == QLatin1String("https")) {
    // A copy of the future: this frame owns it, the trust list and the request across the wait.
    const QFuture<void> tlsReady = trust->tlsReady();
    co_await tlsReady;
  }
  if (!failure && request.cancelToken.isCancelled()) {
    failure = TransportError(ErrorKind::cancel, request, QString(), messageOf(ErrorKind::cancel, request, {}, 0));
  }
  if (!failure) {
    const QUrl origin = request.uri();
    QUrl url = origin;
    QByteArray method = request.method;
    bool withBody = request.data.has_value();
    // Only silence is timed per reply: a server that sends a byte now and then would hold the call
    // as long as it likes without a bound on the whole.
    const QDeadlineTimer deadline = request.receiveTimeout.count() > 0 ? QDeadlineTimer(2 * request.receiveTimeout)
                                                                       : QDeadlineTimer(QDeadlineTimer::Forever);
    // Redirects are followed here, not by Qt: only to the call's own scheme, host and port, so
    // its headers and body never reach another host.
    for (int redirects = 0;; ++redirects) {
      std::unique_ptr<QNetworkReply, DeleteLater> reply(send(*manager, *trust, request, url, method, withBody));
      ReplyWatch watch(reply.get(), request, deadline);
      co_await reply.get();
      // This frame owns the reply, its watch and the request from here on; the client may be gone.
      co_await watch.collectRest();

      const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
      const bool aborted = watch.abortReason() != ReplyWatch::Abort::none;
      if (const QUrl target = aborted ? QUrl() : redirectTarget(reply.get(), url); !target.isEmpty()) {
        const QString refusal =
            redirects == kMaxRedirects ? QStringLiteral("The server redirected more than %1 times.").arg(kMaxRedirects)
            : !sameOrigin(origin, target)
                ? QStringLiteral(
                      "The server redirected to %1, another scheme, host or port; the redirect was not followed.")
                      .arg(target.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                : QString();
        if (refusal.isEmpty()) {
          // As browsers do: 303, and 301 or 302 after a POST, go on as a GET without a body.
          if (status.toInt() == 303 || (status.toInt() <= 302 && method == "POST")) {
            method = "GET";
            withBody = false;
          }
          url = target;
          continue;
        }
        failure = TransportError(ErrorKind::badResponse, request, refusal, refusal, answerHead(reply.get(), request));
        break;
      }
      const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
      if (!aborted && success && reply->error() == QNetworkReply::NoError) {
        try {
          response = co_await readResponse(reply.get(), watch.takeBody(), request, true);
        } catch (const std::exception& error) {
          const QString text = QStringLiteral("FormatException: ") + QString::fromUtf8(error.what());
          failure = TransportError(ErrorKind::unknown, request, text, text);
        }
      } else {
        std::optional<Response> answer;
        if (!aborted && status.isValid() && !success)
          answer = co_await readResponse(reply.get(), watch.takeBody(), request, false);
        failure = failureOf(reply.get(), watch, request, std::move(answer));
      }
      break;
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
    : trust_(std::move(trust)), options_(std::move(options)), manager_(new QNetworkAccessManager, DeleteLater()) {
  if (!trust_) trust_ = std::make_shared<TrustList>();
}

Client::~Client() = default;

void Client::addInterceptor(std::shared_ptr<Interceptor> interceptor) { interceptors_.append(std::move(interceptor)); }

QCoro::Task<Response> Client::get(QString path, Options options, QueryParameters queryParameters,
                                  CancelToken cancelToken) {
  return request("GET", std::move(path), std::nullopt, std::move(options), std::move(queryParameters),
                 std::move(cancelToken));
}

QCoro::Task<Response> Client::post(QString path, JsonBody data, Options options, QueryParameters queryParameters,
                                   CancelToken cancelToken) {
  return request("POST", std::move(path), std::move(data), std::move(options), std::move(queryParameters),
                 std::move(cancelToken));
}

QCoro::Task<Response> Client::request(QByteArray method, QString path, JsonBody data, Options options,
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
