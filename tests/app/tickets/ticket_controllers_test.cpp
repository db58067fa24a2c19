#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "app/data/shared/my_preferences.h"
#include "reactive/container.h"

namespace integration {
namespace {

using Status = TicketPageState::Status;
using Tickets = QList<std::shared_ptr<TicketListModel>>;

class TicketControllers : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    token = server().issueToken(101);
    signIn(qs(token));
  }
  static std::shared_ptr<TicketListController> list() {
    return reactive::Container::instance().find<TicketListController>();
  }
  static std::shared_ptr<TicketStatusController> statuses() {
    return reactive::Container::instance().find<TicketStatusController>();
  }
  // Creates both controllers and waits for both loads.
  static void open() {
    const auto controller = list();
    ASSERT_TRUE(waitUntil([&] {
      return controller->state().status != Status::loading && statuses()->state().status != Status::loading;
    }));
  }
  // The next answer of `path` waits until the test releases "late".
  static void holdBack(const std::string& path) { server().setFault("GET", path, {.hold = "late", .times = 1}); }
  // Spoils the next GET of the path and no more; requests after it get the server's own answer.
  static void fail(const std::string& path, int status, const std::string& body = "") {
    standin::Fault fault;
    fault.status = status;
    fault.body = body;
    fault.times = 1;
    server().setFault("GET", path, fault);
  }
  static QList<qint64> ids(const Tickets& tickets) {
    QList<qint64> result;
    for (const auto& ticket : tickets) result.append(ticket->recordId);
    return result;
  }
  void select(qint64 statusId) {
    // An id that is not in the status list leaves the selection as it was, and the assert below
    // reports it.
    for (const auto& status : statuses()->statusList())
      if (status->id == statusId) statuses()->selectedStatus = *status;
    ASSERT_EQ(statuses()->selectedStatus()->id, statusId);
  }

  std::string token;
};

TEST_F(TicketControllers, EitherLoadFirstEndsWithEveryTicketShown) {
  for (const char* late : {"/get-ticket-actions", "/ticket/list"}) {
    SCOPED_TRACE(late);
    // Both controllers go, so that list() builds new ones and their loads run again under this
    // round's hold.
    reactive::Container::instance().remove<TicketListController>();
    reactive::Container::instance().remove<TicketStatusController>();
    holdBack(late);
    const auto controller = list();
    const bool ticketsFirst = std::string(late) == "/get-ticket-actions";
    // The other load ends while this one is held.
    ASSERT_TRUE(waitForCallsBut("late"));
    // With the statuses held, the tickets are in and unfiltered; with the tickets held, the
    // statuses have ended and the list still loads.
    if (ticketsFirst) {
      EXPECT_EQ(controller->state().status, Status::success);
      // The tickets came first: with no status chosen yet they are all shown.
      EXPECT_EQ(statuses()->state().status, Status::loading);
      EXPECT_EQ(ids(controller->filteredTicketList()), ids(controller->ticketList()));
    } else {
      EXPECT_NE(statuses()->state().status, Status::loading);
      EXPECT_EQ(controller->state().status, Status::loading);
    }
    server().release("late");
    // The controllers already exist here, so this waits for the released load to end.
    open();
    EXPECT_EQ(controller->state(), TicketPageState::success());
    EXPECT_GE(controller->ticketList.size(), 30);
    EXPECT_EQ(ids(controller->filteredTicketList()), ids(controller->ticketList()));
    ASSERT_TRUE(statuses()->selectedStatus().has_value());
    EXPECT_EQ(statuses()->selectedStatus()->name, "All Tickets");
    EXPECT_EQ(statuses()->statusList.size(), 8);
  }
}

TEST_F(TicketControllers, AStatusShowsExactlyItsTicketsInOrder) {
  open();
  select(3);
  // Built by walking the full list, so the comparison also proves that filtering keeps the order.
  Tickets expected;
  for (const auto& ticket : list()->ticketList())
    if (ticket->ticketStatusId == 3) expected.append(ticket);
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(ids(list()->filteredTicketList()), ids(expected));
  // Status 0 lifts the filter: every ticket is back in its old order.
  select(0);
  EXPECT_EQ(ids(list()->filteredTicketList()), ids(list()->ticketList()));
}

TEST_F(TicketControllers, FailedOrEmptyStatusesLeaveEveryTicketShown) {
  // Two ways to have no statuses: a 500, which ends in the failed state, and a 200 whose lists are
  // all empty, which ends in the empty state. Neither selects a status, and with none selected the
  // filter lets every ticket through.
  for (const auto& [status, body, expected] :
       {std::tuple{500, std::string(), TicketPageState::failed("Internal server error")},
        std::tuple{200,
                   std::string(R"({"ticket_action":[],"ticket_status":[],"ticket_time_type":[],"ticket_priority":[],)"
                               R"("ticket_purpose":[],"datapoint_type":[],"workflows":[]})"),
                   TicketPageState::empty()}}) {
    reactive::Container::instance().remove<TicketListController>();
    reactive::Container::instance().remove<TicketStatusController>();
    fail("/get-ticket-actions", status, body);
    open();
    EXPECT_EQ(statuses()->state(), expected);
    EXPECT_FALSE(statuses()->selectedStatus().has_value());
    EXPECT_GE(list()->filteredTicketList.size(), 30);
    EXPECT_EQ(ids(list()->filteredTicketList()), ids(list()->ticketList()));
  }
}

TEST_F(TicketControllers, UpdateReplacesInPlaceAndLeavesTheFilter) {
  open();
  select(1);
  // From here on this name hides the fixture's open(), and the copy keeps the tickets as they were
  // before the update.
  const auto open = list()->filteredTicketList();
  ASSERT_FALSE(open.isEmpty());
  const qint64 id = open.first()->recordId;
  const qsizetype position = ids(list()->ticketList()).indexOf(id);
  const qsizetype size = list()->ticketList.size();

  // The repository call takes no arguments, so the change it posts, status 3 for this ticket, is
  // put in the container first.
  reactive::Container::instance().put<TicketStatusModel>(
      std::make_shared<TicketStatusModel>(TicketStatusModel{id, 3, 1, "", "5", 1}));
  ASSERT_TRUE(run(list()->ticketRepository->postTicketStatusUpdate()).value->status);
  // The filter is still on status 1, so the ticket, now 3, leaves the filtered list but keeps its
  // position in the full one.
  run(list()->updateTicket(id));
  EXPECT_FALSE(ids(list()->filteredTicketList()).contains(id)) << "no longer open";
  EXPECT_EQ(list()->ticketList.size(), size);
  EXPECT_EQ(list()->ticketList.at(position)->recordId, id);
  EXPECT_EQ(list()->ticketList.at(position)->ticketStatusId, 3);

  // Unknown ids change nothing, whether the server knows them or not.
  const QList<qint64> before = ids(list()->ticketList());
  run(list()->updateTicket(999999));
  EXPECT_EQ(ids(list()->ticketList()), before);
  EXPECT_EQ(list()->state(), TicketPageState::success());
}

TEST_F(TicketControllers, AddPutsANewTicketFirstAndAListedOneInItsPlace) {
  // The fault is used up by the first load, so the addTicket calls below are answered from the
  // server's real tickets.
  fail("/ticket/list", 200, "[]");
  open();
  EXPECT_EQ(list()->state(), TicketPageState::empty());
  run(list()->addTicket(110));
  EXPECT_EQ(list()->state(), TicketPageState::success());
  EXPECT_EQ(ids(list()->filteredTicketList()), QList<qint64>{110});

  // 104 goes in front of 110; adding 110 again then refreshes it where it stands, which leaves
  // 104, 110 and not 110, 104.
  run(list()->addTicket(104));
  run(list()->addTicket(110));
  EXPECT_EQ(ids(list()->ticketList()), (QList<qint64>{104, 110})) << "a listed ticket is not shown twice";
  run(list()->addTicket(999999));
  EXPECT_EQ(ids(list()->ticketList()), (QList<qint64>{104, 110}));
}

TEST_F(TicketControllers, UnauthorizedSignsOutAndRemovesBothControllers) {
  open();
  standin::Fault refused;
  refused.unauthorized = true;
  refused.times = 1;
  // Set after open(), or the first load would take the refusal instead of the update.
  server().setFault("GET", "/ticket/list", refused);
  // This pointer keeps the controller alive after the container drops it, so that isClosed() can
  // still be asked.
  const auto controller = list();
  run(controller->updateTicket(104));
  EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
  // Asked with isBuilt, because list() would create the controller anew.
  EXPECT_FALSE(reactive::Container::instance().isBuilt<TicketListController>());
  EXPECT_FALSE(reactive::Container::instance().isBuilt<TicketStatusController>());
  EXPECT_TRUE(controller->isClosed());
}

}  // namespace
}  // namespace integration
