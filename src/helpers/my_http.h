#pragma once

#include <QByteArray>
#include <memory>

#include <http/client.h>
#include <http/trust_list.h>

// The process-wide factory of HTTP clients. Every client validates server certificates
// against one trust list: the system's CAs plus any added here (tests and the demo add the
// stand-in's CA). Main thread only.
class MyHttpSettings {
 public:
  MyHttpSettings();

  // The settings the program installs at start-up.
  static MyHttpSettings& global();

  std::unique_ptr<http::Client> createHttpClient() const;

  // Adds CA certificates from a PEM text to every client, present and future; returns how many.
  int addTrustedCertificatesPem(const QByteArray& pem);
  const std::shared_ptr<http::TrustList>& trustList() const { return trust_; }

 private:
  std::shared_ptr<http::TrustList> trust_;
};
