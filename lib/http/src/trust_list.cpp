#include "http/trust_list.h"

#include <QSslSocket>
#include <QtConcurrent/QtConcurrentRun>

namespace http {

namespace {

// The system's roots, read once per process: reading them takes a noticeable moment.
const QList<QSslCertificate>& systemRoots() {
  static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
  return roots;
}

}  // namespace

void TrustList::preloadSystemRoots() { systemRoots(); }

QFuture<void> TrustList::tlsReady() const {
  const bool withRoots = !added_.isEmpty();
  if (!tlsReady_ || (withRoots && !tlsReadyWithRoots_)) {
    tlsReady_ = QtConcurrent::run([withRoots] {
      QSslSocket::supportsSsl();
      (void)QSslConfiguration::defaultConfiguration();
      if (withRoots) preloadSystemRoots();
    });
    tlsReadyWithRoots_ = withRoots;
  }
  return *tlsReady_;
}

void TrustList::addCaCertificates(const QList<QSslCertificate>& certificates) {
  for (const auto& certificate : certificates) {
    if (!certificate.isNull() && !added_.contains(certificate)) added_.append(certificate);
  }
  cached_.reset();
  ++generation_;
}

int TrustList::addCaCertificatesPem(const QByteArray& pem) {
  const auto certificates = QSslCertificate::fromData(pem, QSsl::Pem);
  addCaCertificates(certificates);
  return int(certificates.size());
}

QSslConfiguration TrustList::sslConfiguration() const {
  if (!cached_) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // With nothing added, the system's roots load on demand during the handshake. A set list
    // turns that off, so then the system's roots go in explicitly.
    if (!added_.isEmpty()) configuration.setCaCertificates(systemRoots() + added_);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    cached_ = configuration;
  }
  return *cached_;
}

}  // namespace http
