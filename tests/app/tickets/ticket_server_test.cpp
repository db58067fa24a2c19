#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/core/network/api_client.h"
#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/model/tickets/ticket_cancel_model.h"
#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "app/data/provider/tickets/ticket_service.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "reactive/container.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;

class TicketServer : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    // The token is kept in the fixture so that tests can compare the Authorization header with it
    // and build that header themselves.
    token = server().issueToken(101);
    signIn(qs(token));
    repository = std::make_shared<TicketRepository>(std::make_shared<TicketService>(binding.apiClient(), prefs()));
  }
  // Sets the answer for the next matching request only: times is 1, so a test that wants two
  // scripted answers calls this before each request.
  static void script(const char* method, const std::string& path, int status, const std::string& body) {
    standin::Fault fault;
    fault.status = status;
    fault.body = body;
    fault.times = 1;
    server().setFault(method, path, fault);
  }
  static standin::LoggedRequest last() {
    const auto all = server().requests();
    // With nothing logged this gives a blank request, so a call that never reached the server
    // fails on the comparisons instead of reading past the end.
    return all.empty() ? standin::LoggedRequest{} : all.back();
  }
  // Registers the model under its type, where the matching post operation finds its body. It stays
  // there after the call, so a second post sends the same model again.
  template <class T>
  static void put(T model) {
    reactive::Container::instance().put<T>(std::make_shared<T>(std::move(model)));
  }

  std::string token;
  std::shared_ptr<TicketRepository> repository;
};

TEST_F(TicketServer, EveryOperationSendsItsRequestAndReadsTheDemoAnswer) {
  struct Call {
    const char* method;
    const char* path;
    std::vector<std::pair<std::string, std::string>> query;
    std::function<std::optional<std::string>()> run;  // an error, if any
  };
  // Turns an outcome into an optional error, with nullopt for success. A failure with neither
  // otherError nor message gives an empty string, which still differs from nullopt and so fails
  // the check.
  const auto ok = [](const auto& outcome) -> std::optional<std::string> {
    if (outcome.value) return std::nullopt;
    return outcome.otherError.value_or(outcome.message.value_or(QString()).toStdString());
  };
  const auto r = repository;
  // The rows run from top to bottom, so the reads see the tickets before the POSTs change them.
  const std::vector<Call> calls{
      {"GET", "/get-ticket-actions", {}, [&] { return ok(run(r->getTicketMaster())); }},
      {"GET", "/datapoint-list", {{"t_datapoint_type", "4"}}, [&] { return ok(run(r->getTicketDatapoint(4))); }},
      {"GET", "/ticket/list", {{"per_page", "1000"}}, [&] { return ok(run(r->getTicketList())); }},
      {"GET", "/ticket/list", {{"record_id", "104"}}, [&] { return ok(run(r->getTicket(104))); }},
      {"GET", "/ticket-gallery", {{"id", "104"}}, [&] { return ok(run(r->getTicketGallery(104))); }},
      {"GET", "/ticket-history", {{"ticket_id", "104"}}, [&] { return ok(run(r->getTicketHistoryList(104))); }},
      {"GET",
       "/load-full-ticket-image",
       {{"asset_gallery_id", "8001"}},
       [&] { return ok(run(r->getTicketFullImage(QStringLiteral("8001")))); }},
      {"POST", "/update-ticket-status", {}, [&] { return ok(run(r->postTicketStatusUpdate())); }},
      {"POST", "/add-edit-ticket", {}, [&] { return ok(run(r->postTicketAdd())); }},
      {"POST", "/add-edit-asset-gallery", {}, [&] { return ok(run(r->postTicketImageAdd())); }},
      {"POST", "/cancel-ticket", {}, [&] { return ok(run(r->postTicketCancel())); }},
      {"POST", "/close-ticket", {}, [&] { return ok(run(r->postTicketClose())); }},
  };
  // These must be in place before the loop runs the POST rows. The sensor number 7 and the
  // workflow ids 3 are set on purpose: the expected bodies below carry 0 for them.
  put(TicketStatusModel{104, 3, 2, "Fixed", "30", 1});
  put(TicketNewModel{0, "Leak", "Under the sink", "2", "3", 4, 4001, 7});
  put(TicketAddImagesModel{104, "data:image/jpeg;base64,/9j/AA=="});
  put(TicketCancelModel{105, 3, "Duplicate"});
  put(TicketCloseModel{106, 3, "Done"});
  const std::map<std::string, std::string> bodies{
      {"/update-ticket-status",
       R"({"id":104,"ticket_status":3,"ticket_action":2,"comment":"Fixed","ticket_time":"30","ticket_time_type":1})"},
      {"/add-edit-ticket",
       R"({"id":0,"subject":"Leak","description":"Under the sink","ticket_purpose_id":"2","ticket_priority_id":"3",)"
       R"("t_datapoint_type":4,"datapoint_id":4001,"sensor_number":0})"},
      {"/add-edit-asset-gallery", R"({"ticket_id":104,"image":"data:image/jpeg;base64,/9j/AA=="})"},
      {"/cancel-ticket", R"({"ticket_id":105,"workflow_id":0,"comment":"Duplicate"})"},
      {"/close-ticket", R"({"ticket_id":106,"workflow_id":0,"comment":"Done"})"},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.path);
    // Empties the log so that last() can only return a request made by this row.
    server().clearRequests();
    EXPECT_EQ(call.run(), std::nullopt);
    const auto request = last();
    EXPECT_EQ(request.method, call.method);
    EXPECT_EQ(request.path, std::string(standin::kApiBase) + call.path);
    EXPECT_EQ(request.params, call.query);
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
    // Only the POST paths have an entry here; for the GET rows the query has already been
    // compared.
    if (bodies.count(call.path)) {
      // Parsing and dumping again evens out whitespace, while the ordered type keeps the keys in
      // the order they were sent.
      EXPECT_EQ(Json::parse(request.body).dump(), bodies.at(call.path));
    }
  }

  // The POSTs changed the stand-in's tickets.
  const auto status = run(r->getTicket(104));
  ASSERT_TRUE(status.value);
  EXPECT_EQ((*status.value)->ticketStatusId, 3);
  EXPECT_EQ((*status.value)->actionCount, "4");
  EXPECT_EQ((*status.value)->lastActionName, "Repair");
  const auto history = run(r->getTicketHistoryList(104));
  ASSERT_TRUE(history.value);
  // The status update's comment is the last history entry, so the history runs from oldest to
  // newest.
  EXPECT_EQ(history.value->last()->comment, "Fixed");
  EXPECT_TRUE(run(r->getTicket(105)).value.value()->isCancelled);
  EXPECT_TRUE(run(r->getTicket(106)).value.value()->isClosed);
  const auto list = run(r->getTicketList());
  ASSERT_TRUE(list.value);
  EXPECT_EQ(list.value->size(), 31);
  EXPECT_EQ(list.value->first()->subject, "Leak") << "the new ticket comes first";
  // The request named only datapoint 4001; the server supplied the device name for it.
  EXPECT_EQ(list.value->first()->deviceName, "Chiller 2");
  const auto gallery = run(r->getTicketGallery(104));
  ASSERT_TRUE(gallery.value);
  EXPECT_EQ(gallery.value->size(), 4);
  EXPECT_EQ(gallery.value->at(2)->image, "") << "the demo's entry without an image";
  // The upload was sent as a data URL and comes back as the bare base64 text, without the
  // "data:image/jpeg;base64," prefix.
  EXPECT_EQ(gallery.value->last()->image, "/9j/AA==");
  // A second close of a closed ticket is refused with status false.
  const auto again = run(r->postTicketClose());
  // The refusal is an ordinary answer: the outcome has a value, and only its status says that
  // nothing was closed. The body is the model for ticket 106, still in the container.
  ASSERT_TRUE(again.value);
  EXPECT_FALSE(again.value->status);
}

TEST_F(TicketServer, EveryDemoTicketsDeviceIsInItsTypesDatapointList) {
  // An edit form finds a ticket's own device only in its type's list; a missing one would show another device.
  const auto tickets = run(repository->getTicketList()).value.value();
  ASSERT_GE(tickets.size(), 30);
  int checked = 0;
  for (const auto& ticket : tickets) {
    if (ticket->deviceTypeId == 0) continue;  // an unassigned ticket names no device
    const auto points = run(repository->getTicketDatapoint(ticket->deviceTypeId)).value.value();
    const auto own =
        std::find_if(points.begin(), points.end(), [&](const auto& p) { return p->id == ticket->datapointId; });
    // Must be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(own, points.end()) << ticket->deviceName.toStdString();
    EXPECT_EQ((*own)->name, ticket->deviceName) << ticket->recordId;
    ++checked;
  }
  // Keeps the test from passing on skipped tickets: if most had device type 0, the loop would
  // compare almost nothing.
  EXPECT_GE(checked, 29);
}

TEST_F(TicketServer, TheListIsReadAsAnArrayOrAsData) {
  const auto full = run(repository->getTicketList());
  ASSERT_TRUE(full.value);
  // The stand-in lives for the whole suite: other tests may have added a ticket.
  ASSERT_GE(full.value->size(), 30);
  // Compares each neighbouring pair of ids, and the strict comparison also rules out duplicates.
  for (qsizetype i = 1; i < full.value->size(); ++i)
    EXPECT_GT(full.value->at(i - 1)->recordId, full.value->at(i)->recordId) << "newest first";

  // One demo ticket as the server writes it, then lists of it in both shapes.
  const auto client = binding.apiClient();
  client->updateBaseUrl();
  const auto raw =
      run(client->get(QStringLiteral("/ticket/list"), {{{QStringLiteral("Authorization"), qs("Bearer " + token)}}},
                      {{QStringLiteral("record_id"), QStringLiteral("110")}}));
  ASSERT_TRUE(raw.value);
  // Asked for one record_id, the server puts a single ticket object under data, not an array, so
  // it can be placed into the made-up lists below.
  const Json ticket = raw.value->data->at("data");
  // Each body is paired with the number of tickets expected from it: a bare array and a data
  // member, both empty and filled. The same ticket given twice counts as 2, so entries are not
  // merged by id.
  for (const auto& [body, size] : std::vector<std::pair<Json, int>>{{Json::array(), 0},
                                                                    {Json{{"data", Json::array()}}, 0},
                                                                    {Json::array({ticket, ticket}), 2},
                                                                    {Json{{"data", Json::array({ticket})}}, 1}}) {
    // Scripted anew in each round, since a fault answers one request only.
    script("GET", "/ticket/list", 200, body.dump());
    const auto list = run(repository->getTicketList());
    ASSERT_TRUE(list.value) << body.dump() << list.otherError.value_or("");
    EXPECT_EQ(list.value->size(), size);
    // first() needs a list with an entry, so the two empty bodies skip this.
    if (size) {
      EXPECT_EQ(list.value->first()->subject, "Camera at loading bay out of focus");
    }
  }
  // assigned_user is a required key, so the second ticket cannot be read although the first one
  // can.
  Json broken = ticket;
  broken.erase("assigned_user");
  script("GET", "/ticket/list", 200, Json::array({ticket, broken}).dump());
  EXPECT_TRUE(run(repository->getTicketList()).otherError) << "one unreadable ticket fails the list";
  script("GET", "/ticket/list", 200, R"({"tickets":[]})");
  EXPECT_TRUE(run(repository->getTicketList()).otherError) << "no data member";
  script("GET", "/ticket/list", 200, R"({"status":true})");
  EXPECT_TRUE(run(repository->getTicket(104)).otherError) << "no data member";
}

TEST_F(TicketServer, UnauthorizedSignsOutAndServerErrorsKeepTheSession) {
  script("GET", "/ticket/list", 500, "");
  EXPECT_EQ(run(repository->getTicketList()).message, QStringLiteral("Internal server error"));
  // A 500 yields a message but leaves the user signed in, unlike the refusal below.
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));

  standin::Fault refused;
  refused.unauthorized = true;
  refused.times = 1;
  server().setFault("POST", "/close-ticket", refused);
  put(TicketCloseModel{106, 0, "Done"});
  EXPECT_EQ(run(repository->postTicketClose()).message, QStringLiteral("Unauthorized"));
  EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
  EXPECT_FALSE(storedToken());
  // The sign-out is local: the login flag and the stored token are gone, but the server is not
  // asked to log out.
  EXPECT_TRUE(server().requestsTo("/logout").empty());
}

TEST_F(TicketServer, WithoutATokenTheHeaderIsBearerAndABlank) {
  // SetUp has signed in, so the token has to be taken away again before the call.
  secure()->remove(QLatin1String(MySecureStorage::kAccessToken));
  // The stand-in's parser trims the blank, so the header is read from the refused request.
  const auto sent = QCoro::waitFor([](std::shared_ptr<TicketService> service) -> QCoro::Task<QString> {
    // The service is a parameter and not a capture, so the coroutine's own frame holds the shared
    // pointer while it is suspended.
    try {
      co_await service->getTicketMasterProvider();
    } catch (const http::TransportError& error) {
      co_return error.requestOptions().header(QStringLiteral("Authorization"));
    }
    // Reached only if the call succeeds; the empty string then fails the comparison with "Bearer "
    // below.
    co_return QString();
  }(repository->ticketService));
  EXPECT_EQ(sent, QStringLiteral("Bearer "));
  EXPECT_EQ(last().header("Authorization"), "Bearer");
}

TEST_F(TicketServer, TheStandinRefusesBodiesAndQueriesOfTheWrongTypes) {
  const auto client = binding.apiClient();
  client->updateBaseUrl();
  const http::Options options{{{QStringLiteral("Authorization"), qs("Bearer " + token)}}};
  // Reduces a call to its status code, whether the client returns the response or throws it inside
  // a TransportError. An error without a response, such as a failed connection, gives -1 and so
  // matches none of the expected codes.
  const auto status = [&](QCoro::Task<http::Response> call) {
    const auto outcome = QCoro::waitFor([](QCoro::Task<http::Response> inner) -> QCoro::Task<int> {
      try {
        co_return (co_await std::move(inner)).statusCode;
      } catch (const http::TransportError& error) {
        co_return error.response() ? error.response()->statusCode : -1;
      }
    }(std::move(call)));
    return outcome;
  };
  // Here ticket_id is text where a number is expected.
  EXPECT_EQ(status(client->post(QStringLiteral("/close-ticket"),
                                Json{{"ticket_id", "106"}, {"workflow_id", 0}, {"comment", ""}}, options)),
            422);
  // The reverse case: ticket_purpose_id is the number 2, while the app's own body sends it as "2".
  // The other fields have the types of that body.
  EXPECT_EQ(status(client->post(QStringLiteral("/add-edit-ticket"),
                                Json{{"id", 0},
                                     {"subject", "s"},
                                     {"description", "d"},
                                     {"ticket_purpose_id", 2},
                                     {"ticket_priority_id", "3"},
                                     {"t_datapoint_type", 4},
                                     {"datapoint_id", 4001},
                                     {"sensor_number", 0}},
                                options)),
            422);
  EXPECT_EQ(status(client->get(QStringLiteral("/ticket/list"), options,
                               {{QStringLiteral("record_id"), QStringLiteral("x")}})),
            422);
  // A well-formed query passes with the same options, so the 422 answers above come from the
  // values and not from the token or the address.
  EXPECT_EQ(status(client->get(QStringLiteral("/ticket-history"), options,
                               {{QStringLiteral("ticket_id"), QStringLiteral("104")}})),
            200);
}

}  // namespace
}  // namespace integration
