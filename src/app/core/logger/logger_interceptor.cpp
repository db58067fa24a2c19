#include "app/core/logger/logger_interceptor.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

const QString kHidden = QStringLiteral("***");

bool isSecretKey(const std::string& key) {
  static const QStringList keys = {"access_token", "login_token", "password", "old_password", "fcm_token", "token",
                                   "authorization"};
  return keys.contains(QString::fromStdString(key), Qt::CaseInsensitive);
}

// A body as data: a JSON text is read, so its secrets are found by key too.
http::Json asData(const http::Json& value) {
  if (!value.is_string()) return value;
  http::Json parsed = http::Json::parse(value.get<std::string>(), nullptr, false);
  return parsed.is_discarded() || !parsed.is_structured() ? value : parsed;
}

QString pretty(const http::Json& data) {
  return QString::fromStdString(
      LoggerInterceptor::redacted(asData(data)).dump(2, ' ', false, http::Json::error_handler_t::replace));
}

// The URL without query, fragment or user info.
QString target(const http::RequestOptions& options) {
  return options.uri().toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

}  // namespace

LoggerInterceptor::LoggerInterceptor() : LoggerInterceptor(category()) {}

LoggerInterceptor::LoggerInterceptor(const QLoggingCategory& category) : category_(category) {}

const QLoggingCategory& LoggerInterceptor::category() {
  static const QLoggingCategory category("veltrane.network", defaultSeverity(kReleaseBuild));
  return category;
}

QtMsgType LoggerInterceptor::defaultSeverity(bool releaseBuild) { return releaseBuild ? QtFatalMsg : QtDebugMsg; }

// Lines are built only when they will be written: answers can be large.
void LoggerInterceptor::onRequest(http::RequestOptions& options) {
  if (category_.isInfoEnabled()) {
    write(QtInfoMsg, QString::fromLatin1(options.method) + QStringLiteral(" request => ") + target(options));
  }
  if (options.data && category_.isDebugEnabled()) write(QtDebugMsg, QStringLiteral("Body: ") + pretty(*options.data));
}

void LoggerInterceptor::onResponse(http::Response& response) {
  if (!category_.isDebugEnabled()) return;
  write(QtDebugMsg, QStringLiteral("StatusCode: %1, Data: ").arg(response.statusCode) + pretty(response.data));
}

void LoggerInterceptor::onError(http::TransportError& error) {
  if (category_.isCriticalEnabled()) {
    write(QtCriticalMsg, QString::fromLatin1(error.requestOptions().method) + QStringLiteral(" request => ") +
                             target(error.requestOptions()));
  }
  if (category_.isDebugEnabled()) {
    write(QtDebugMsg, QStringLiteral("Error: ") + error.error() + QStringLiteral(", Message: ") + error.message());
  }
}

http::Json LoggerInterceptor::redacted(const http::Json& data) {
  if (data.is_object()) {
    http::Json copy = http::Json::object();
    for (const auto& [key, value] : data.items()) {
      copy[key] = isSecretKey(key) ? http::Json(kHidden.toStdString()) : redacted(asData(value));
    }
    return copy;
  }
  if (data.is_array()) {
    http::Json copy = http::Json::array();
    for (const auto& value : data) copy.push_back(redacted(asData(value)));
    return copy;
  }
  if (data.is_string()) return redactedText(QString::fromStdString(data.get<std::string>())).toStdString();
  return data;
}

QString LoggerInterceptor::redactedText(const QString& text) {
  static const QString keys = QStringLiteral("access_token|login_token|old_password|password|fcm_token|token|authorization");
  static const QRegularExpression bearer(QStringLiteral("(Bearer)\\s+[^\\s\"',;]+"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression assignment(QStringLiteral("\\b(%1)=[^&\\s#\"']*").arg(keys),
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression quoted(QStringLiteral("\"(%1)\"(\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"").arg(keys),
                                         QRegularExpression::CaseInsensitiveOption);
  QString result = text;
  result.replace(bearer, QStringLiteral("\\1 ") + kHidden);
  result.replace(assignment, QStringLiteral("\\1=") + kHidden);
  result.replace(quoted, QStringLiteral("\"\\1\"\\2\"") + kHidden + QStringLiteral("\""));
  return result;
}

void LoggerInterceptor::write(QtMsgType type, const QString& line) const {
  const QString safe = redactedText(line);
  switch (type) {
    case QtDebugMsg: qCDebug(category_).noquote() << safe; break;
    case QtInfoMsg: qCInfo(category_).noquote() << safe; break;
    case QtWarningMsg: qCWarning(category_).noquote() << safe; break;
    default: qCCritical(category_).noquote() << safe; break;
  }
}
