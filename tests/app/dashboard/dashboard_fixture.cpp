/*
 * Signs a demo account in against the test server and drives the dashboard's controller directly,
 * without widgets. The choose methods share one helper that waits for a level's list to hold the
 * wanted entry and then sets it as the selection. The request helpers read the server's record of
 * what arrived, and settling first lets outstanding calls finish, so that counts and controller
 * state are stable when a test looks at them.
 */
#include "dashboard_fixture.h"

#include "reactive/container.h"

namespace dashboard_test {

namespace {

// `id` points to the member that holds the entry's id, which lets one body serve every level type.
// A failed assertion returns from this function only: the selection stays as it was and the
// calling test runs on unless it checks for fatal failures.
template <class T, class Id>
void chooseFrom(reactive::List<T>& list, reactive::Value<T>& selection, Id id, qint64 wanted) {
  ASSERT_TRUE(waitUntil([&] {
    for (const T& entry : list())
      if (entry.*id == wanted) return true;
    return false;
  })) << "entry "
      << wanted << " never listed";
  // The wait only reports that an entry exists, so the list is searched again for the entry
  // itself. The first match wins.
  for (const T& entry : list())
    if (entry.*id == wanted) return selection.set(entry);
}

}  // namespace

void DashboardTest::SetUp() {
  IntegrationTest::SetUp();
  token = server().issueToken(kDemoAccount);
  signIn(qs(token));
}

std::shared_ptr<DashboardController> DashboardTest::controller() {
  return reactive::Container::instance().find<DashboardController>();
}

void DashboardTest::waitForStart() {
  const auto c = controller();
  // A building or building-part list with a single entry does not count as filled, while one year
  // is enough.
  ASSERT_TRUE(waitUntil(
      [&] { return c->buildingList.size() > 1 && c->buildingPartList.size() > 1 && !c->yearList.isEmpty(); }));
  settle();
}

void DashboardTest::chooseBuilding(qint64 id) {
  const auto c = controller();
  chooseFrom(c->buildingList, c->selectedBuilding, &Building::buildingId, id);
}
void DashboardTest::chooseProperty(qint64 id) {
  const auto c = controller();
  chooseFrom(c->propertyList, c->selectedProperty, &Property::propertyId, id);
}
void DashboardTest::chooseTower(qint64 id) {
  const auto c = controller();
  chooseFrom(c->towerList, c->selectedTower, &Tower::towerId, id);
}
void DashboardTest::chooseFloor(qint64 id) {
  const auto c = controller();
  chooseFrom(c->floorList, c->selectedFloor, &Floor::floorId, id);
}
void DashboardTest::chooseRoom(qint64 id) {
  const auto c = controller();
  chooseFrom(c->roomList, c->selectedRoom, &Room::roomId, id);
}
void DashboardTest::chooseBuildingPart(qint64 id) {
  const auto c = controller();
  chooseFrom(c->buildingPartList, c->selectedBuildingPart, &Purpose::purposeId, id);
}
void DashboardTest::chooseGeneralDistribution(qint64 id) {
  const auto c = controller();
  chooseFrom(c->generalDistributionList, c->selectedGeneralDistribution, &Purpose::purposeId, id);
}

std::vector<std::string> DashboardTest::queriesTo(const std::string& path) {
  std::vector<std::string> queries;
  for (const auto& request : server().requestsTo(path)) queries.push_back(request.query);
  return queries;
}

bool DashboardTest::waitForRequests(const std::string& path, std::size_t count) {
  // The count covers all requests to the path so far and may be exceeded: to wait for one more
  // after 2, pass 3.
  const bool came = waitUntil([&] { return server().requestsTo(path).size() >= count; });
  settle();
  return came;
}

std::size_t DashboardTest::reportRequests() {
  std::size_t n = 0;
  for (const char* path : {"/annual-energy-report", "/meters-period-report", "/distribution-energy-report",
                           "/distribution-general-report", "/three-year-report"})
    n += server().requestsTo(path).size();
  // Adds up requests, not paths, so one report asked for three times adds 3.
  return n;
}

// An expectation rather than an assertion: a timeout marks the test as failed but lets the caller
// continue.
void DashboardTest::settle() { EXPECT_TRUE(waitForCalls()) << "calls still in flight"; }

}  // namespace dashboard_test
