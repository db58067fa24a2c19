#pragma once

#include <QLoggingCategory>
#include <QString>

#include <http/interceptor.h>
#include <http/json.h>

// Writes one line per request, answer and error and passes each on unchanged. Secrets
// (tokens, passwords, cookies, PINs, the Authorization header, credentials in URLs) and a person's
// own data (e-mail, user name, phone, picture; name and job title in a person's record) never
// reach the log: their values are written as "***" at any depth. A logged body is cut at
// kMaxLoggedChars. Release builds write nothing by default.
class LoggerInterceptor : public http::Interceptor {
 public:
  LoggerInterceptor();
  explicit LoggerInterceptor(const QLoggingCategory& category);

  // "veltrane.network": all levels in debug builds, none in release builds.
  static const QLoggingCategory& category();
  static QtMsgType defaultSeverity(bool releaseBuild);

  void onRequest(http::RequestOptions& options) override;
  void onResponse(http::Response& response) override;
  void onError(http::TransportError& error) override;

  static constexpr qsizetype kMaxLoggedChars = 32 * 1024;

  // The logged form of data: pretty-printed, secrets hidden, cut at kMaxLoggedChars with a note.
  static QString logged(const http::Json& data);
  // Free text with secrets hidden.
  static QString redactedText(const QString& text);

 private:
  void write(QtMsgType type, const QString& line) const;

  const QLoggingCategory& category_;
};
