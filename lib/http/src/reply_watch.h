#pragma once

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QDeadlineTimer>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "http/request_options.h"

namespace http {

// Enforces a call's time-outs, cancel token and answer size cap on its reply and remembers why
// it was aborted. Connecting lasts until TLS is up or the request is on its way; receiving
// time-out counts silence after the request was sent, and the call's deadline bounds the whole,
// so an answer that trickles in never holds the call longer. It collects the body as it arrives, so a
// large answer is copied once, in small steps, and never waits to be copied whole at the end. At
// most one step is copied per turn of the event loop, however many pieces came in that turn.
class ReplyWatch {
 public:
  enum class Abort { none, connectTimeout, sendTimeout, receiveTimeout, deadline, cancel, tooLarge };

  // `deadline` is the call's, shared by its redirects.
  ReplyWatch(QNetworkReply* reply, const RequestOptions& options, QDeadlineTimer deadline);
  ~ReplyWatch();
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;

  Abort abortReason() const { return abort_; }
  const QList<QSslError>& sslErrors() const { return sslErrors_; }
  // Resumes once a finished reply's body is collected, a step per turn; the size cap still holds.
  QCoro::Task<> collectRest();
  // The whole body of a finished reply.
  QByteArray takeBody();

 private:
  void connected();
  void sent();
  void activity();
  void abortWith(Abort reason);
  void collect();
  bool collecting() const;

  QPointer<QNetworkReply> reply_;
  CancelToken cancelToken_;
  int cancelId_ = 0;
  std::chrono::milliseconds sendTimeout_;
  std::chrono::milliseconds receiveTimeout_;
  bool connected_ = false;
  bool sent_ = false;
  Abort abort_ = Abort::none;
  QList<QSslError> sslErrors_;
  QByteArray body_;
  QObject context_;
  QTimer connectTimer_;
  QTimer sendTimer_;
  QTimer receiveTimer_;
  QTimer deadlineTimer_;
  QTimer collectTimer_;
};

}  // namespace http
