#pragma once

#include <QLoggingCategory>
#include <QString>

#include <http/interceptor.h>
#include <http/json.h>

// Writes one line per request, answer and error and passes each on unchanged. Secrets
// (tokens, passwords, the Authorization header) never reach the log: their values are
// written as "***" at any depth. Release builds write nothing by default.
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

  // The logged forms of data and of free text.
  static http::Json redacted(const http::Json& data);
  static QString redactedText(const QString& text);

 private:
  void write(QtMsgType type, const QString& line) const;

  const QLoggingCategory& category_;
};
