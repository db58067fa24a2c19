/*
 * Each client made here holds the same trust list by shared pointer, which keeps the list alive
 * beyond the settings object.
 */
#include "helpers/my_http.h"

MyHttpSettings::MyHttpSettings() : trust_(std::make_shared<http::TrustList>()) {}

MyHttpSettings& MyHttpSettings::global() {
  static MyHttpSettings settings;
  return settings;
}

std::unique_ptr<http::Client> MyHttpSettings::createHttpClient() const {
  return std::make_unique<http::Client>(trust_);
}

int MyHttpSettings::addTrustedCertificatesPem(const QByteArray& pem) { return trust_->addCaCertificatesPem(pem); }
