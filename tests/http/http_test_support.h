#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include <http/client.h>
#include <standin/standin_server.h>

#include "helpers/my_http.h"

namespace http_test {

// The end of one call: an answer or a transport error (or another exception's text).
struct Outcome {
  std::optional<http::Response> response;
  std::optional<http::TransportError> error;
  std::optional<std::string> otherError;
};

inline QCoro::Task<Outcome> settle(QCoro::Task<http::Response> task) {
  Outcome outcome;
  try {
    outcome.response = co_await std::move(task);
  } catch (const http::TransportError& error) {
    outcome.error = error;
  } catch (const std::exception& error) {
    outcome.otherError = error.what();
  }
  co_return outcome;
}

// Runs a call on a nested event loop until it ends.
inline Outcome run(QCoro::Task<http::Response> task) { return QCoro::waitFor(settle(std::move(task))); }

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// One stand-in per test suite, trusted through the process-wide settings.
class StandinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<standin::StandinServer>();
    server_->start();
    MyHttpSettings::global().addTrustedCertificatesPem(
        QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    server_->clearFaults();
    server_->clearRequests();
  }

  static standin::StandinServer& server() { return *server_; }

  // A client of the process-wide settings aimed at the stand-in, with short time-outs.
  static std::unique_ptr<http::Client> client() {
    auto client = MyHttpSettings::global().createHttpClient();
    client->options().baseUrl = qs(server_->baseUrl());
    client->options().connectTimeout = std::chrono::seconds(10);
    client->options().receiveTimeout = std::chrono::seconds(10);
    return client;
  }

 private:
  static inline std::unique_ptr<standin::StandinServer> server_;
};

}  // namespace http_test
