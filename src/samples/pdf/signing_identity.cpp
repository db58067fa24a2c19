#include "samples/pdf/signing_identity.h"

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <qcoro/qcorofuture.h>

#include <exception>
#include <thread>

#include "pdf/pkcs12_certificate.h"

namespace {

// Key generation takes a good part of a second: it runs once per password on a thread of its own.
QFuture<QByteArray> signingIdentityFuture(const QString& password) {
  // One identity per run: a made key lives in memory only, for the program's life.
  static QHash<QString, QFuture<QByteArray>> made;
  if (const auto it = made.constFind(password); it != made.constEnd()) return *it;
  QPromise<QByteArray> promise;
  QFuture<QByteArray> future = promise.future();
  std::thread([promise = std::move(promise), password]() mutable {
    promise.start();
    try {
      promise.addResult(pdf::Pkcs12Certificate::createSelfSigned(sampleSigningName, password));
    } catch (...) {
      promise.setException(std::current_exception());
    }
    promise.finish();
  }).detach();
  made.insert(password, future);
  return future;
}

}  // namespace

QCoro::Task<QByteArray> sampleSigningIdentity(QString password) { co_return co_await signingIdentityFuture(password); }
