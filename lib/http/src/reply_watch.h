#pragma once

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include "http/request_options.h"

namespace http {

// Enforces a call's time-outs, cancel token, redirect policy and answer size cap on its reply
// and remembers why it was aborted. Connecting lasts until TLS is up or the request is on its
// way; receiving time-out counts silence after the request was sent. A redirect is followed
// only to the request's own scheme, host and port, at most kMaxRedirects times, so headers
// and body never reach another host. The reply's request must carry
// QNetworkRequest::UserVerifiedRedirectPolicy.
class ReplyWatch {
 public:
  enum class Abort { none, connectTimeout, sendTimeout, receiveTimeout, cancel, redirect, tooLarge };

  ReplyWatch(QNetworkReply* reply, const RequestOptions& options);
  ~ReplyWatch();
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;

  Abort abortReason() const { return abort_; }
  const QList<QSslError>& sslErrors() const { return sslErrors_; }
  // For Abort::redirect: where the refused redirect pointed.
  const QUrl& refusedRedirect() const { return refusedRedirect_; }
  int redirects() const { return redirects_; }

 private:
  void connected();
  void sent();
  void activity();
  void abortWith(Abort reason);
  void redirected(const QUrl& target);
  void checkSize(qint64 size);

  QPointer<QNetworkReply> reply_;
  CancelToken cancelToken_;
  int cancelId_ = 0;
  std::chrono::milliseconds sendTimeout_;
  std::chrono::milliseconds receiveTimeout_;
  QUrl origin_;
  QUrl refusedRedirect_;
  int redirects_ = 0;
  bool connected_ = false;
  bool sent_ = false;
  Abort abort_ = Abort::none;
  QList<QSslError> sslErrors_;
  QObject context_;
  QTimer connectTimer_;
  QTimer sendTimer_;
  QTimer receiveTimer_;
};

}  // namespace http
