#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <http/client.h>
#include <http/trust_list.h>

#include "app/core/network/api_client.h"
#include "app/core/provider/base_provider.h"
#include "app/core/repository/base_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "helpers/my_http.h"
#include "integration_fixture.h"
#include "reactive/container.h"

namespace integration {
namespace {

// A service and a repository as every feature builds them, aimed at the stand-in's echo route.
class EchoService : public BaseService {
 public:
  EchoService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
      : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

  QCoro::Task<http::Response> getEcho() {
    apiClient->updateBaseUrl();
    return apiClient->get(QStringLiteral("/test/echo"), getOptions(), {{QStringLiteral("k"), QStringLiteral("v")}});
  }

  std::shared_ptr<ApiClient> apiClient;
};

class EchoRepository : public BaseRepository {
 public:
  explicit EchoRepository(std::shared_ptr<EchoService> service) : service(std::move(service)) {}

  QCoro::Task<http::Response> echo() { return handled(service->getEcho()); }

  std::shared_ptr<EchoService> service;
};

class ApiClientTest : public IntegrationTest {
 protected:
  std::shared_ptr<EchoRepository> repositoryWith(std::shared_ptr<ApiClient> apiClient) {
    return std::make_shared<EchoRepository>(std::make_shared<EchoService>(std::move(apiClient), prefs()));
  }
  std::shared_ptr<EchoRepository> repository() { return repositoryWith(binding.apiClient()); }
};

TEST_F(ApiClientTest, ServiceCallCarriesBearerQueryAndDecodedAnswer) {
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), QStringLiteral("tok-1"));
  const auto outcome = run(repository()->echo());
  ASSERT_TRUE(outcome.value) << outcome.message.value_or(QString()).toStdString();
  EXPECT_EQ(outcome.value->statusCode, 200);
  EXPECT_EQ(outcome.value->data->at("path"), "/api/mobile-app/test/echo");
  EXPECT_EQ(outcome.value->data->at("query").at("k"), "v");
  EXPECT_EQ(outcome.value->data->at("headers").at("authorization"), "Bearer tok-1");
}

TEST_F(ApiClientTest, WithoutTokenTheHeaderIsBearerAndABlank) {
  BaseService service(prefs());
  const http::Options options = service.getOptions();
  ASSERT_EQ(options.headers.size(), 1);
  EXPECT_EQ(options.headers.value(QStringLiteral("Authorization")), QStringLiteral("Bearer "));
}

TEST_F(ApiClientTest, ConstructorSetsTimeoutsAndBaseUrlWhateverTheClientHad) {
  auto raw = MyHttpSettings::global().createHttpClient();
  raw->options().connectTimeout = std::chrono::seconds(1);
  raw->options().receiveTimeout = std::chrono::seconds(0);
  raw->options().baseUrl = QStringLiteral("https://elsewhere.invalid");
  const int interceptors = int(raw->interceptors().size());
  ApiClient client(std::move(raw));
  EXPECT_EQ(client.client().options().connectTimeout, std::chrono::seconds(60));
  EXPECT_EQ(client.client().options().receiveTimeout, std::chrono::seconds(60));
  EXPECT_EQ(client.client().options().baseUrl, qs(server().baseUrl()));
  EXPECT_EQ(client.client().interceptors().size(), interceptors + 1);
}

// Every row of the message table, produced over HTTPS by the stand-in.
TEST_F(ApiClientTest, TransportErrorsReachTheCallerAsTheirMessage) {
  const struct {
    int status;
    const char* message;
  } rows[] = {{400, "Bad request"},           {403, "Forbidden"},   {404, "Not found"},
              {500, "Internal server error"}, {502, "Bad gateway"}, {422, "Oops something went wrong"}};
  const auto repo = repository();
  for (const auto& row : rows) {
    standin::Fault fault;
    fault.status = row.status;
    server().setFault("GET", "/test/echo", fault);
    const auto outcome = run(repo->echo());
    EXPECT_FALSE(outcome.value) << row.status;
    EXPECT_EQ(outcome.message, QString::fromLatin1(row.message)) << row.status;
  }
}

// Answers of a hostile server end as a message, with nothing sent elsewhere and no crash.
TEST_F(ApiClientTest, HostileAnswersEndAsAMessage) {
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), QStringLiteral("tok-hostile"));
  const std::string otherHost =
      "https://localhost:" + std::to_string(server().port()) + standin::kApiBase + "/test/echo";
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += R"({"space_mean":)";
  deep += "1" + std::string(10000, '}');
  const struct {
    const char* name;
    standin::Fault fault;
    const char* message;
  } rows[] = {
      {"redirect to another host", {.status = 302, .headers = {{"Location", otherHost}}}, "Oops something went wrong"},
      {"10,000 levels deep", {.status = 200, .body = deep}, "Unexpected error occurred"},
      {"past the size cap",
       {.status = 200, .body = std::string(1 << 20, ' '), .repeat = 40},
       "Unexpected error occurred"},
  };
  const auto repo = repository();
  for (const auto& row : rows) {
    server().clearRequests();
    server().setFault("GET", "/test/echo", row.fault);
    const auto outcome = run(repo->echo());
    EXPECT_EQ(outcome.message, QString::fromLatin1(row.message)) << row.name;
    EXPECT_EQ(server().requests().size(), 1u) << row.name;
  }
}

TEST_F(ApiClientTest, SlowAnswerUnreachableHostAndUntrustedCertificate) {
  {
    auto client = std::make_shared<ApiClient>();
    client->client().options().receiveTimeout = std::chrono::milliseconds(200);
    // updateBaseUrl keeps the time-outs: only the base URL follows the host.
    server().setFault("GET", "/test/echo", {.hold = "never"});  // only the time-out ends the call
    EXPECT_EQ(run(repositoryWith(client)->echo()).message,
              QStringLiteral("Receive timeout in connection with API server"));
    server().clearFaults();
  }
  {
    // A certificate the client does not trust fails the call; nothing accepts it unchecked.
    auto untrusting = std::make_shared<ApiClient>(std::make_unique<http::Client>(std::make_shared<http::TrustList>()));
    EXPECT_EQ(run(repositoryWith(untrusting)->echo()).message, QStringLiteral("Something went wrong"));
  }
  chooseHost(QStringLiteral("127.0.0.1:1"));
  EXPECT_EQ(run(repository()->echo()).message, QStringLiteral("Something went wrong"));
}

TEST_F(ApiClientTest, NextCallGoesToTheNewHostAfterTheHostChanges) {
  standin::StandinServer other;
  other.start();
  const auto repo = repository();
  ASSERT_TRUE(run(repo->echo()).value);
  EXPECT_EQ(server().requestsTo("/test/echo").size(), 1u);

  chooseHost(qs(other.host()));
  const auto outcome = run(repo->echo());
  ASSERT_TRUE(outcome.value) << outcome.message.value_or(QString()).toStdString();
  EXPECT_EQ(other.requestsTo("/test/echo").size(), 1u);
  EXPECT_EQ(server().requestsTo("/test/echo").size(), 1u);
}

TEST_F(ApiClientTest, ErrorsThatAreNotTransportErrorsPassUnchanged) {
  struct Failing : BaseRepository {
    QCoro::Task<int> call() {
      return handled([]() -> QCoro::Task<int> {
        throw std::runtime_error("reader refused");
        co_return 0;
      }());
    }
  };
  const auto outcome = run(std::make_shared<Failing>()->call());
  EXPECT_FALSE(outcome.message);
  EXPECT_EQ(outcome.otherError, "reader refused");
}

}  // namespace
}  // namespace integration
