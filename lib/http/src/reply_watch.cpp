#include "reply_watch.h"

#include "http/client.h"

#include <qcoro/qcorotimer.h>

namespace http {

namespace {

// The most copied from a reply in one turn of the event loop.
constexpr qint64 kCollectStepBytes = 256 * 1024;

void arm(QTimer& timer, std::chrono::milliseconds timeout) {
  if (timeout.count() > 0) timer.start(timeout);
}

}  // namespace

ReplyWatch::ReplyWatch(QNetworkReply* reply, const RequestOptions& options, QDeadlineTimer deadline)
    : reply_(reply),
      cancelToken_(options.cancelToken),
      sendTimeout_(options.sendTimeout),
      receiveTimeout_(options.receiveTimeout) {
  for (QTimer* timer : {&connectTimer_, &sendTimer_, &receiveTimer_, &deadlineTimer_, &collectTimer_})
    timer->setSingleShot(true);
  collectTimer_.setInterval(0);
  QObject::connect(&collectTimer_, &QTimer::timeout, &context_, [this] { collect(); });
  QObject::connect(&connectTimer_, &QTimer::timeout, &context_, [this] { abortWith(Abort::connectTimeout); });
  QObject::connect(&sendTimer_, &QTimer::timeout, &context_, [this] { abortWith(Abort::sendTimeout); });
  QObject::connect(&receiveTimer_, &QTimer::timeout, &context_, [this] { abortWith(Abort::receiveTimeout); });
  QObject::connect(&deadlineTimer_, &QTimer::timeout, &context_, [this] { abortWith(Abort::deadline); });

  QObject::connect(reply, &QNetworkReply::encrypted, &context_, [this] { connected(); });
  QObject::connect(reply, &QNetworkReply::requestSent, &context_, [this] { sent(); });
  QObject::connect(reply, &QNetworkReply::uploadProgress, &context_, [this](qint64 done, qint64) {
    if (done > 0) connected();
    if (sendTimer_.isActive()) arm(sendTimer_, sendTimeout_);
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this] {
    activity();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid()) return;
    if (length.toLongLong() > kMaxResponseBytes) return abortWith(Abort::tooLarge);
    body_.reserve(length.toLongLong());
  });
  // Pieces that came in one turn are copied on the next, a step at a time.
  QObject::connect(reply, &QNetworkReply::readyRead, &context_, [this] {
    activity();
    if (!collectTimer_.isActive()) collectTimer_.start();
  });
  QObject::connect(reply, &QNetworkReply::sslErrors, &context_,
                   [this](const QList<QSslError>& errors) { sslErrors_ += errors; });
  QObject::connect(reply, &QNetworkReply::finished, &context_, [this] {
    connectTimer_.stop();
    sendTimer_.stop();
    receiveTimer_.stop();
    deadlineTimer_.stop();
  });

  arm(connectTimer_, options.connectTimeout);
  // A deadline already past still fires, on the next turn of the loop.
  if (!deadline.isForever()) deadlineTimer_.start(std::max<qint64>(0, deadline.remainingTime()));
  cancelId_ = cancelToken_.onCancel([this] { abortWith(Abort::cancel); });
}

ReplyWatch::~ReplyWatch() { cancelToken_.remove(cancelId_); }

void ReplyWatch::connected() {
  if (connected_) return;
  connected_ = true;
  connectTimer_.stop();
  if (!sent_)
    arm(sendTimeout_.count() > 0 ? sendTimer_ : receiveTimer_,
        sendTimeout_.count() > 0 ? sendTimeout_ : receiveTimeout_);
}

void ReplyWatch::sent() {
  connected();
  if (sent_) return;
  sent_ = true;
  sendTimer_.stop();
  arm(receiveTimer_, receiveTimeout_);
}

void ReplyWatch::activity() {
  sent();
  if (reply_ && !reply_->isFinished()) arm(receiveTimer_, receiveTimeout_);
}

bool ReplyWatch::collecting() const { return reply_ && abort_ == Abort::none && reply_->bytesAvailable() > 0; }

void ReplyWatch::collect() {
  if (!collecting()) return;
  const qint64 available = reply_->bytesAvailable();
  if (body_.size() + available > kMaxResponseBytes) {
    // A finished reply cannot be aborted any more; its body is refused all the same.
    if (reply_->isFinished()) abort_ = Abort::tooLarge;
    return abortWith(Abort::tooLarge);
  }
  const qint64 step = std::min(available, kCollectStepBytes);
  const qsizetype old = body_.size();
  body_.resize(old + step);
  body_.resize(old + std::max<qint64>(0, reply_->read(body_.data() + old, step)));
  if (collecting() && !collectTimer_.isActive()) collectTimer_.start();
}

QCoro::Task<> ReplyWatch::collectRest() {
  // This watch belongs to the awaiting call's frame, which outlives the wait.
  while (collecting()) {
    if (!collectTimer_.isActive()) collectTimer_.start();
    co_await collectTimer_;
  }
}

QByteArray ReplyWatch::takeBody() {
  // Whatever collectRest left: nothing, unless the caller skipped it.
  if (reply_) body_ += reply_->readAll();
  return std::move(body_);
}

// Aborting finishes the reply at once, which resumes the call and may destroy this watch:
// callers do nothing after it.
void ReplyWatch::abortWith(Abort reason) {
  if (abort_ != Abort::none || !reply_ || reply_->isFinished()) return;
  abort_ = reason;
  reply_->abort();
}

}  // namespace http
