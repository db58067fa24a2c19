#pragma once

#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <optional>

namespace http {

// The certificate authorities that server certificates are validated against: the
// system's, plus any added ones. Main thread only.
class TrustList {
 public:
  void addCaCertificates(const QList<QSslCertificate>& certificates);
  // Adds every certificate of a PEM text; returns how many were added.
  int addCaCertificatesPem(const QByteArray& pem);
  QList<QSslCertificate> addedCertificates() const { return added_; }

  // TLS settings for a request: peer verification on, CAs = system + added.
  QSslConfiguration sslConfiguration() const;
  // Grows with every change, so clients can drop connections set up under older trust.
  int generation() const { return generation_; }
  // Reads the system's roots now, once per process, from any thread: the first settings with
  // added certificates then find them read.
  static void preloadSystemRoots();
  // The first TLS use of a process loads the back end and its defaults, and with added
  // certificates the system's roots: a noticeable moment, spent on a worker (each is safe to load
  // from any thread). Every client waits for this before its first https request, so the
  // calling thread never does that work. Started on the first call; again once certificates
  // were added to a list set up without them.
  QFuture<void> tlsReady() const;

 private:
  QList<QSslCertificate> added_;
  int generation_ = 0;
  mutable std::optional<QSslConfiguration> cached_;
  mutable std::optional<QFuture<void>> tlsReady_;
  mutable bool tlsReadyWithRoots_ = false;
};

}  // namespace http
